#pragma once
// The plain state of the form runtime's controls that the program's logic
// writes and the windows show: texts, colours, visibility and check marks.
#include <QString>
#include <QtGlobal>

struct Rgb {
    quint8 r = 0, g = 0, b = 0;
    // From the &HBBGGRR notation (&HC0C0FF is red 255, green 192, blue 192).
    static constexpr Rgb fromBgr(quint32 v) { return {quint8(v & 0xFF), quint8((v >> 8) & 0xFF), quint8((v >> 16) & 0xFF)}; }
    constexpr quint32 toBgr() const { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }
    friend constexpr bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

namespace colors {
constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb LightRed{255, 128, 128};
constexpr Rgb DarkGrey{64, 64, 64};
}  // namespace colors

struct TextBox {
    QString Text;
    Rgb BackColor = colors::White;
    Rgb ForeColor = colors::Black;
    bool Visible = true;
    bool Enabled = true;
};

struct Label {
    QString Caption;
    Rgb ForeColor = colors::Black;
    bool Visible = true;
};

struct MenuItem {
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
};

struct ButtonState {
    bool Enabled = true;
    bool Visible = true;
};
