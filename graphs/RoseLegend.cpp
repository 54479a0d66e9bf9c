/*
 * Builds the wind rose legend's rich text. Each colour word and marker triangle goes through
 * readableColour against the window's background so it can be read there. roseLegendColours picks
 * the four colours, and roseLegendText puts them into the HTML spans as colour names.
 */
#include "graphs/RoseLegend.h"

#include "platform/ReadableColour.h"

namespace graphs {

namespace {

// The legend's designs: darker than the rose's own colours (red and yellow
// dots, yellow and cyan markers on black), as a light window needs.
const QColor RedWord(0xc0, 0, 0);
// YellowWord and GustMarker start from the same design colour, but they are adjusted with
// different Ink kinds (Text and Symbol), so their results may differ.
const QColor YellowWord(0xb0, 0x80, 0);
const QColor GustMarker(0xb0, 0x80, 0);
const QColor AverageMarker(0, 0x80, 0x80);

}  // namespace

RoseLegendColours roseLegendColours(QColor background)
{
    using platform::Ink;
    using platform::readableColour;
    return {readableColour(RedWord, background, Ink::Text), readableColour(YellowWord, background, Ink::Text),
            readableColour(GustMarker, background, Ink::Symbol),
            readableColour(AverageMarker, background, Ink::Symbol)};
}

QString roseLegendText(QColor background)
{
    const RoseLegendColours c = roseLegendColours(background);
    // The four arguments fill %1 to %4 in order: red word, yellow word, gust marker, average
    // marker. QColor::name gives each as #rrggbb.
    return QStringLiteral("Each dot is a gust: its direction from the centre, the newest on the rim and the older ones "
                          "nearer the middle; <span style=\"color:%1\">red</span> for the lightest and "
                          "<span style=\"color:%2\">yellow</span> for the strongest of them.<br><br>"
                          "The markers on the rim: <span style=\"color:%3\">&#9650;</span> the gust direction, "
                          "<span style=\"color:%4\">&#9650;</span> the average direction.")
        .arg(c.red.name(), c.yellow.name(), c.gustMarker.name(), c.averageMarker.name());
}

}  // namespace graphs
