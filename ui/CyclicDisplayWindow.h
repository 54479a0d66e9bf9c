#pragma once
// Form FrmMarquee.
// The cyclic-display settings window: eleven check boxes choosing the extra
// readings of the large-text window's cyclic line, and Done. The boxes are
// the live switches (p.settings.marquee); Done stores them in [Marquee]
// (ui/MarqueeSettings.h).
struct MarqueeContext;
class QWidget;

QWidget* newCyclicDisplayWindow(MarqueeContext& p);
