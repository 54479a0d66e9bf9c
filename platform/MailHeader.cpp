#include "platform/MailHeader.h"

namespace platform {

namespace {

// Text a reader could take for an encoded word, or that holds one.
bool readsAsEncoded(const QString& s)
{
    return s.contains(QLatin1String("=?"));
}

// A header line laid out word by word; each word begins with its blank, so
// a fold is a CR LF put before a word.
class Folder {
public:
    explicit Folder(const QByteArray& name) : out_(name + ':'), width_(out_.size()) {}

    // Words that stay on one line when they can: the group starts a line of
    // its own when it does not fit after what the line holds, and one longer
    // than a line is then folded between its words. A word longer than a
    // line goes whole on a line of its own.
    void add(const QList<QByteArray>& words)
    {
        qsizetype total = 0;
        for (const QByteArray& w : words)
            total += w.size();
        if (width_ + total > kHeaderLine)
            fold();
        for (const QByteArray& w : words) {
            if (width_ + w.size() > kHeaderLine)
                fold();
            out_ += w;
            width_ += w.size();
            started_ = true;
        }
    }
    QByteArray text() const { return out_; }
    bool fits() const
    {
        for (const QByteArray& line : out_.split('\n'))
            if (line.size() - (line.endsWith('\r') ? 1 : 0) > kHeaderLine)
                return false;
        return true;
    }

private:
    // A fold before the next word: never before the value's first word (the
    // value starts on the header's line), nor on a line that holds nothing
    // yet (it would end the header block with an empty line).
    void fold()
    {
        if (!started_ || width_ == 0)
            return;
        out_ += "\r\n";
        width_ = 0;
    }
    QByteArray out_;
    qsizetype width_;
    bool started_ = false;
};

// The text as encoded words, each beginning with a blank; split between
// characters, never inside one. Readers drop the blanks between them.
QList<QByteArray> encodedWords(const QString& text)
{
    constexpr qsizetype kBytes = (kEncodedWord - 12) / 4 * 3;  // of text in one word
    QList<QByteArray> out;
    QByteArray chunk;
    auto flush = [&] {
        out << " =?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = text.mid(i, n).toUtf8();
        i += n - 1;
        if (chunk.size() + ch.size() > kBytes)
            flush();
        chunk += ch;
    }
    if (!chunk.isEmpty())
        flush();
    return out;
}

// A word a display name may hold as it stands (an atom), short enough to
// fit a line.
bool isPlainWord(const QString& word)
{
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    if (word.isEmpty() || word.size() >= kEncodedWord || readsAsEncoded(word))
        return false;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        const bool atom = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                          || specials.contains(c);
        if (!atom)
            return false;
    }
    return true;
}

// A display name's words: bare when every word is plain; quoted when it is
// other ASCII text; else its plain words bare and each run of the others as
// encoded words. Encoded words then meet only where a run is longer than
// one can hold: readers that keep the blank between two encoded words of a
// name (Python's email) stray from RFC 2047 only there. Runs of blanks in a
// name that must be encoded count as one, as readers take them.
QList<QByteArray> nameWords(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (isAscii(name) && !readsAsEncoded(name)) {
        bool plain = !name.contains(QLatin1String("  ")) && !name.startsWith(QLatin1Char(' '))
                     && !name.endsWith(QLatin1Char(' '));
        for (const QString& w : words)
            plain = plain && isPlainWord(w);
        QList<QByteArray> out;
        if (plain) {
            for (const QString& w : words)
                out << ' ' + w.toLatin1();
            return out;
        }
        QByteArray quoted = name.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        if (quoted.size() + 2 <= kEncodedWord)
            return {" \"" + quoted + '"'};
    }
    QList<QByteArray> out;
    QStringList run;
    for (const QString& w : words) {
        if (!isPlainWord(w)) {
            run << w;
            continue;
        }
        if (!run.isEmpty())
            out << encodedWords(run.join(QLatin1Char(' ')));
        run.clear();
        out << ' ' + w.toLatin1();
    }
    if (!run.isEmpty())
        out << encodedWords(run.join(QLatin1Char(' ')));
    return out;
}

}  // namespace

QByteArray textHeader(const QByteArray& name, const QString& text)
{
    if (text.isEmpty())
        return name + ": ";
    if (isAscii(text) && !readsAsEncoded(text) && !text.startsWith(QLatin1Char(' '))
        && !text.endsWith(QLatin1Char(' '))) {
        // Each word with the blanks before it: a fold before a word keeps
        // every blank and never leaves a line of blanks.
        Folder plain(name);
        qsizetype start = 0;
        for (qsizetype i = 1; i <= text.size(); ++i) {
            if (i == text.size() || (text[i] == QLatin1Char(' ') && text[i - 1] != QLatin1Char(' '))) {
                plain.add({(start == 0 ? " " : "") + text.mid(start, i - start).toLatin1()});
                start = i;
            }
        }
        if (plain.fits())
            return plain.text();
    }
    Folder encoded(name);
    for (const QByteArray& word : encodedWords(text))
        encoded.add({word});
    return encoded.text();
}

QByteArray mailboxHeader(const QByteArray& name, const QList<Mailbox>& mailboxes, bool utf8)
{
    Folder f(name);
    for (qsizetype i = 0; i < mailboxes.size(); ++i) {
        const Mailbox& m = mailboxes[i];
        QList<QByteArray> words = nameWords(m.name);
        const QByteArray address = wireAddress(m.address, utf8).toUtf8();
        words << (words.isEmpty() ? ' ' + address : " <" + address + '>');
        if (i + 1 < mailboxes.size())
            words.last() += ',';
        f.add(words);
    }
    return f.text();
}

QByteArray parameterHeader(const QByteArray& name, const QByteArray& value,
                           const QList<QPair<QByteArray, QString>>& parameters)
{
    Folder f(name);
    f.add({' ' + value + (parameters.isEmpty() ? "" : ";")});
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QByteArray& attribute = parameters[i].first;
        const QString& text = parameters[i].second;
        const QByteArray end = i + 1 < parameters.size() ? ";" : "";
        const QByteArray quoted = ' ' + attribute + "=\"" + text.toLatin1() + '"' + end;
        if (isAscii(text) && !readsAsEncoded(text) && !text.contains(QLatin1Char('"'))
            && !text.contains(QLatin1Char('\\')) && quoted.size() <= kHeaderLine - 1) {
            f.add({quoted});
            continue;
        }
        // RFC 2231: UTF-8, percent-encoded but for its attribute characters,
        // in numbered sections of whole characters where one would not fit.
        static const QByteArray keep = "!#$&+-.^_`|~";
        QList<QByteArray> characters;
        for (qsizetype c = 0; c < text.size(); ++c) {
            const qsizetype n = text[c].isHighSurrogate() && c + 1 < text.size() ? 2 : 1;
            characters << text.mid(c, n).toUtf8().toPercentEncoding(keep);
            c += n - 1;
        }
        const QByteArray whole = ' ' + attribute + "*=UTF-8''" + characters.join() + end;
        if (whole.size() <= kHeaderLine - 1) {
            f.add({whole});
            continue;
        }
        QList<QByteArray> sections{' ' + attribute + "*0*=UTF-8''"};
        for (const QByteArray& c : characters) {
            if (sections.last().size() + c.size() + 1 > kHeaderLine - 1)
                sections << ' ' + attribute + '*' + QByteArray::number(sections.size()) + "*=";
            sections.last() += c;
        }
        for (qsizetype s = 0; s + 1 < sections.size(); ++s)
            sections[s] += ';';
        sections.last() += end;
        f.add(sections);
    }
    return f.text();
}

}  // namespace platform
