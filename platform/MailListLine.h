#pragma once
// One line of a typed address list (platform/MailList.h) with what each of
// its quotes and angle brackets is: the quoted strings and the closed
// "<...>" are found once, from the left, and the entries, pieces and names
// are then cut and read from these marks.
#include <QHash>
#include <QList>
#include <QString>

namespace platform {

// The characters [from, to) of a line.
struct TextSpan {
    qsizetype from = 0;
    qsizetype to = 0;
};

class ListLine {
public:
    ListLine(const QString& text, const QString& delimiter);

    const QString& text() const { return s_; }
    QString text(TextSpan span) const { return s_.mid(span.from, span.to - span.from); }

    // The index of the quote or ">" that closes the quoted string or the
    // angle bracket opened at i; -1 where the character at i opens neither
    // (an ordinary character, or no quote or "<" at all).
    qsizetype closes(qsizetype i) const { return ends_.value(i, -1); }
    bool opensQuote(qsizetype i) const { return s_[i] == QLatin1Char('"') && closes(i) > 0; }

    // span cut at each separator outside quoted strings and brackets.
    QList<TextSpan> split(TextSpan span, const QString& separator) const;

    // The "<" of span's closed brackets, in order, and whether it holds a
    // "<" that does not close (outside its quoted strings).
    struct Brackets {
        QList<qsizetype> open;
        bool stray = false;
    };
    Brackets brackets(TextSpan span) const;

private:
    bool startsAt(qsizetype i, const QString& text) const;
    bool wordStart(qsizetype i) const;
    qsizetype quoteEnd(qsizetype open) const;
    qsizetype bracketEnd(qsizetype open) const;

    QString s_;
    QString delimiter_;
    QHash<qsizetype, qsizetype> ends_;
};

}  // namespace platform
