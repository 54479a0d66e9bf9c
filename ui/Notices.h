#pragma once
// Raising a balloon notice: every notice of the program is a new balloon
// window under the main window's heat-index or wind-chill box, 4680 x 1620
// twips, "MS Sans Serif", without a close box, closing by itself; the main
// window then gets the focus back.
#include <QString>

class Program;

void raiseNotice(Program& p, const QString& anchor, const QString& title, const QString& text,
                 const QString& icon, int autoCloseMs);
