// The program's files in German and in French as in C: the output-identity
// run (test_OutputIdentity.cpp) is started three times in a process of its
// own, with LC_ALL set to C.UTF-8, de_DE.UTF-8 and fr_FR.UTF-8, so Qt and the
// C library both take the language, as they do for the program on such a
// desktop; each keeps its language from start to end, across its restarts.
// Every file the runs write (the program folder and the local-save copies:
// the data log and its archives, the almanac and its archives, the day
// files, the graph data, the rain reference, the summaries, the pages, the
// export and raw-data files, the program log, the settings file) equals C's
// but for the words and separators the program gives the user's language:
// month names, the general date form and, in the display texts (pages,
// summaries) and the day files, the decimal comma.
#include "app/identity/DumpStream.h"
#include "platform/CodePage.h"
#include "support/LanguageNormaliser.h"
#include "support/WaitLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A dump's file lines, each with the step and the file it belongs to.
struct FileLine {
    QString step;
    QString file;
    QString text;
};

// Pages, summaries and the day files write numbers with the language's
// decimal separator; every other file with ".".
bool takesTheLanguagesSeparator(const QString& file)
{
    static const QRegularExpression names(
        QStringLiteral("(^|/)(ostre[TY]Day\\.(log|bak)|OTLSummary\\.txt|wxtext\\.txt|[^/]*\\.html|[^/]*\\.wml)$"));
    return names.match(file).hasMatch();
}

// The month of an archive's name ("alMärz35.csv", "logmars35-2.csv") made
// the normaliser's word, in a file's name and in the program log's lines.
QString archiveNames(const QString& text, const LanguageNormaliser& n)
{
    static const QRegularExpression archive(QStringLiteral("(?<![\\w])(al|log)(\\w+?)(\\d\\d(?:-\\d+)?\\.csv)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    for (auto it = archive.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (const int month = n.month(m.captured(2)))
            out.replace(m.captured(0), m.captured(1) + QStringLiteral("<month %1>").arg(month) + m.captured(3));
    }
    return out;
}

QList<FileLine> fileLines(const QString& dumpPath, const LanguageNormaliser& n)
{
    // The graph file's time labels are padded to 20 characters: a date of
    // the language's short form pads with blanks where C's does not.
    static const QRegularExpression paddedLabel(QStringLiteral(" +(\r\n)$"));
    QList<FileLine> out;
    QFile f(dumpPath);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString step, file;
    bool inFile = false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().chopped(1);
        if (line.startsWith("== ")) {
            step = QString::fromLatin1(line.left(line.indexOf(' ', 3)));  // "== 12", without what it did
            inFile = false;
        } else if (line.startsWith("@ ")) {
            const QByteArray rest = identity::DumpStream::unescape(line.mid(2));
            const qsizetype blank = rest.indexOf(' ');
            file = QString::fromUtf8(rest.left(blank));
            out.append({step, file, QStringLiteral("@ ") + archiveNames(file, n) + QString::fromUtf8(rest.mid(blank))});
            inFile = true;
        } else if (inFile && (line.startsWith("+ ") || line.startsWith("- "))) {
            // The file's bytes, in the code page of C, German and French.
            QString text = platform::fromCodePage(identity::DumpStream::unescape(line));
            if (file.endsWith(QLatin1String("grafdata.dat")))
                text.replace(paddedLabel, QStringLiteral("\\1"));
            text = archiveNames(text, n);
            out.append({step, file, takesTheLanguagesSeparator(file) ? n.numbers(text) : n.words(text)});
        } else {
            inFile = false;
        }
    }
    return out;
}

// A test of this program in a process of its own in the language, keeping
// it; what it writes goes to the file the variable dumpVariable names.
std::unique_ptr<QProcess> startRun(const QString& test, const char* lcAll, const QString& dumpVariable,
                                   const QString& dumpPath)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(lcAll));
    env.insert(QStringLiteral("OSTREL_TEST_LANGUAGE"), QStringLiteral("keep"));
    env.insert(dumpVariable, dumpPath);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    return child;
}

const char* const kLanguages[] = {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

// The test run in each language at once, its dumps in the folder.
void runInEachLanguage(const QString& test, const QString& dumpVariable, const QTemporaryDir& dumps)
{
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const char* l : kLanguages)
        runs.push_back(startRun(test, l, dumpVariable, dumps.filePath(QString::fromLatin1(l))));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QProcess& run = *runs[i];
        ASSERT_TRUE(run.waitForFinished(2 * HungMs)) << kLanguages[i];
        ASSERT_EQ(run.exitCode(), 0) << kLanguages[i] << "\n" << run.readAll().toStdString();
    }
}

// A mail dump's lines (MailsOfADay): every text of a mail is a display text.
QList<FileLine> mailLines(const QString& dumpPath, const LanguageNormaliser& n)
{
    QList<FileLine> out;
    QFile f(dumpPath);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString mail;
    while (!f.atEnd()) {
        const QString text = QString::fromUtf8(identity::DumpStream::unescape(f.readLine().chopped(1)));
        if (text.startsWith(QLatin1String("mail ")))
            mail = text;
        out.append({mail, QString(), n.numbers(text)});
    }
    return out;
}

// Where the language's lines differ from C's, after the normaliser; the
// first few, and how many.
QString differences(const QList<FileLine>& c, const QList<FileLine>& other)
{
    QString out;
    QMap<QString, int> byFile;
    const qsizetype n = std::max(c.size(), other.size());
    for (qsizetype i = 0; i < n; ++i) {
        const FileLine none;
        const FileLine& a = i < c.size() ? c[i] : none;
        const FileLine& b = i < other.size() ? other[i] : none;
        if (a.text == b.text)
            continue;
        if (++byFile[a.file] <= 3)
            out += QStringLiteral("%1 %2\n  C:     %3\n  other: %4\n").arg(a.step, a.file, a.text, b.text);
    }
    if (c.size() != other.size())
        out += QStringLiteral("%1 file lines in C, %2 in the other\n").arg(c.size()).arg(other.size());
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it)
        out += QStringLiteral("%1 lines of %2 differ\n").arg(it.value()).arg(it.key());
    return out;
}

TEST(OutputLanguages, EveryFileEqualsCsButForTheLanguagesWordsAndSeparators)
{
    QTemporaryDir dumps;
    ASSERT_TRUE(dumps.isValid());
    runInEachLanguage(QStringLiteral("OutputIdentity.RunMatchesTheRecordedOutputs"),
                      QStringLiteral("OSTREL_IDENTITY_DUMP"), dumps);
    for (const char* l : {"de_DE", "fr_FR"}) {
        SCOPED_TRACE(l);
        const LanguageNormaliser n{QLocale(QString::fromLatin1(l))};
        const QList<FileLine> c = fileLines(dumps.filePath(QStringLiteral("C.UTF-8")), n);
        const QList<FileLine> other = fileLines(dumps.filePath(QString::fromLatin1(l) + QStringLiteral(".UTF-8")), n);
        ASSERT_GT(c.size(), 100000) << "the run wrote its files";
        EXPECT_EQ(differences(c, other).toStdString(), "");
    }
}

// The mails of a morning (MailsOfADay: the alarm, data and changeover
// mails, every tag in each) in German and French as in C.
TEST(OutputLanguages, EveryMailEqualsCsButForTheLanguagesWordsAndSeparators)
{
    QTemporaryDir dumps;
    ASSERT_TRUE(dumps.isValid());
    runInEachLanguage(QStringLiteral("MailsOfADay.*"), QStringLiteral("OSTREL_MAIL_DUMP"), dumps);
    for (const char* l : {"de_DE", "fr_FR"}) {
        SCOPED_TRACE(l);
        const LanguageNormaliser n{QLocale(QString::fromLatin1(l))};
        const QList<FileLine> c = mailLines(dumps.filePath(QStringLiteral("C.UTF-8")), n);
        const QList<FileLine> other = mailLines(dumps.filePath(QString::fromLatin1(l) + QStringLiteral(".UTF-8")), n);
        ASSERT_GT(c.size(), 3 * 150) << "three mails of every tag";
        EXPECT_EQ(differences(c, other).toStdString(), "");
    }
}

}  // namespace
