#pragma once
// A read-only box showing a sentence whose length has no bound (one of the
// station's records): a line edit like the value boxes around it, on one
// line where its width holds the whole sentence; where it does not, the
// sentence goes on over further lines (broken between words, a number kept
// with the word after it however many blanks part them, or inside a word
// longer than a line) and the box asks its layout for the height they
// take. Phrases the sentence names (a time with its date, a date) are
// kept whole on a line while a line holds them. No part of the sentence is
// ever hidden, and its text, as a screen reader gets it too, is always the
// whole sentence. On more lines the selection shows on them, and the mouse
// selects what it points at there.
#include <QLineEdit>
#include <QStringList>

class QTextLayout;

namespace platform {

class SentenceBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SentenceBox(QWidget* parent = nullptr);

    // Shows the sentence (again laid out whenever the box's width, style or
    // font changes). No line break falls inside a phrase of keptWhole (each
    // place the sentence holds it) while a line holds that phrase; where a
    // line holds one phrase but not another that contains it, the longer
    // one gives way first.
    void setSentence(const QString& sentence, QStringList keptWhole = {});
    // The sentence's lines at the box's present width, or at another: one,
    // the sentence, where that width holds it.
    QStringList shownLines() const;
    QStringList linesAt(int width) const;
    // The height that shows every line at that width.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // The sentence as it is laid out on more lines at that width: the
    // blanks no line break may take are non-breaking ones.
    QString breakableAt(int width) const;
    bool onMoreLines() const { return linesAt(width()).size() > 1; }
    // Lays the sentence out as shown on more lines; the top left corner of
    // its lines in the box.
    QPointF layOutShown(QTextLayout& layout) const;
    // The position in the sentence the point of the box shows.
    int positionAt(const QPointF& point) const;

    QStringList keptWhole_;
    int anchor_ = 0;  // where a drag of the mouse began
};

}  // namespace platform
