#include "platform/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>

namespace platform {

QString captionName(const QString& caption)
{
    QString name = caption;
    // "&&" stands for one "&"; a single "&" marks the mnemonic.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    static const QRegularExpression leaders(QStringLiteral("\\s*\\.{3,}\\s*"));
    name.replace(leaders, QStringLiteral(" "));
    return name.simplified();
}

namespace {
// Told to the screen reader only when it changes.
void setName(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
    // A scroll area's bars are called by what they move.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        setName(area->verticalScrollBar(), name + QStringLiteral(", up and down"));
        setName(area->horizontalScrollBar(), name + QStringLiteral(", left and right"));
    }
}
}  // namespace

void nameAs(QWidget* control, const QString& name)
{
    if (control)
        setName(control, captionName(name));
}

void nameAfter(QWidget* control, QLabel* caption)
{
    if (!control || !caption)
        return;
    caption->setBuddy(control);
    // Set as well: not every kind of control asks its buddy (the lists).
    setName(control, captionName(caption->text()));
}

void nameButtonAfterText(QWidget* button)
{
    auto* b = qobject_cast<QAbstractButton*>(button);
    if (!b)
        return;
    const QString name = captionName(b->text());
    QString plain = b->text();
    plain.remove(QLatin1Char('&'));
    if (name != plain || !b->accessibleName().isEmpty())
        setName(b, name);
}

}  // namespace platform
