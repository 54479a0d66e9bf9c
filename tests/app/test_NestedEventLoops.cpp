// Nothing in the program waits in a nested event loop: its sources (every
// folder but tests/ and bench/) are searched for the calls that run one, and
// each call found must be one of the few places listed below, with its reason.
// A job is started and goes on from its signals instead.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The places allowed to run an event loop of their own.
struct Allowed {
    const char* file;  // relative to the source folder
    const char* code;  // the line's code, blanks simplified
    const char* why;
};

const Allowed kAllowed[] = {
    {"app/main.cpp", "return app.exec();", "the program's own event loop, in main()"},
    {"tools/stationsim/main.cpp", "return app.exec();", "the station simulator's event loop, in its main()"},
    {"platform/MessageBoxes.cpp", "return answerOf(box.exec(), buttons);",
     "QtMessageBoxes::show: the box a user's click opens is answered before the click goes on "
     "(a box shown from a job, a timer or the load uses ask() and goes on from its answer)"},
    {"platform/FileDialogs.cpp", "if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())",
     "QtFileDialogs::openFile: the file picker a click opens"},
    {"platform/FileDialogs.cpp",
     "return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(dialogOwner(), title));",
     "QtFileDialogs::chooseFolder: the folder picker a click opens (Qt's own picker runs the loop)"},
};

// The calls that run a nested event loop: the event pump, a local loop, the
// blocking waits of sockets, processes, threads and futures, exec() of an
// application, dialog, menu or drag, and Qt's static dialogs (each an exec()).
const QRegularExpression& loopCall()
{
    static const QRegularExpression re(QStringLiteral(
        R"(\bprocessEvents\b|\bQEventLoop\b|\bwaitFor[A-Z]\w*|\bexec\s*\()"
        R"(|\bQFileDialog::get\w+|\bQMessageBox::(information|warning|critical|question|about\w*)\b)"
        R"(|\bQInputDialog::get\w+|\bQColorDialog::getColor\b|\bQFontDialog::getFont\b)"));
    return re;
}

// The text with its comments and its string and character literals blanked
// out (line breaks kept): only code is searched.
QString codeOnly(const QString& text)
{
    QString out = text;
    const qsizetype n = text.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && i < n; ++i)
            if (out[i] != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        qsizetype end = -1;
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            end = text.indexOf(QLatin1Char('\n'), i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = text.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !text[i - 1].isLetterOrNumber())) {
            const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
            const QString close = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
            end = open < 0 ? n : text.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && (i == 0 || !text[i - 1].isLetterOrNumber()))) {
            qsizetype j = i + 1;
            while (j < n && text[j] != c && text[j] != QLatin1Char('\n'))
                j += text[j] == QLatin1Char('\\') ? 2 : 1;
            end = j + 1;
        }
        if (end < 0) {
            ++i;
            continue;
        }
        end = std::min(end, n);
        blank(i, end);
        i = end;
    }
    return out;
}

struct Found {
    QString file;  // relative to the searched folder
    int line = 0;
    QString code;     // the line's code (without comments), blanks simplified
    QString written;  // the line as written
};

// Every line of code under root (its tests/ and bench/ folders, hidden
// folders and build folders left out) that calls into a nested event loop.
QList<Found> nestedLoopCalls(const QString& root)
{
    static const QStringList kinds{QStringLiteral("*.cpp"), QStringLiteral("*.cc"), QStringLiteral("*.cxx"),
                                   QStringLiteral("*.h"),   QStringLiteral("*.hh"), QStringLiteral("*.hpp")};
    const QDir top(root);
    QList<Found> found;
    const QStringList folders = top.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        if (folder == QLatin1String("tests") || folder == QLatin1String("bench")
            || QFileInfo::exists(top.filePath(folder + QStringLiteral("/CMakeCache.txt"))))
            continue;
        QDirIterator it(top.filePath(folder), kinds, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            const QStringList written = text.split(QLatin1Char('\n'));
            const QStringList code = codeOnly(text).split(QLatin1Char('\n'));
            for (qsizetype l = 0; l < code.size(); ++l)
                if (code[l].contains(loopCall()))
                    found.append({top.relativeFilePath(f.fileName()), int(l + 1), code[l].simplified(),
                                  written[l].trimmed()});
        }
    }
    return found;
}

TEST(NestedEventLoops, OnlyMainTheClickedMessageBoxesAndTheFilePickersRunOne)
{
    const QList<Found> found = nestedLoopCalls(QStringLiteral(OSTREL_SOURCE_DIR));
    std::vector<bool> seen(std::size(kAllowed), false);
    for (const Found& f : found) {
        bool allowed = false;
        for (size_t a = 0; a < std::size(kAllowed) && !allowed; ++a)
            if (!seen[a] && f.file == QLatin1String(kAllowed[a].file) && f.code == QLatin1String(kAllowed[a].code))
                seen[a] = allowed = true;
        EXPECT_TRUE(allowed) << f.file.toStdString() << ":" << f.line << ": " << f.written.toStdString()
                             << "\n  runs a nested event loop: start the work and go on from its signal";
    }
    for (size_t a = 0; a < std::size(kAllowed); ++a)
        EXPECT_TRUE(seen[a]) << kAllowed[a].file << ": \"" << kAllowed[a].code
                             << "\" is no longer there: take it off the list (" << kAllowed[a].why << ")";
}

// The search finds each form of the call in code, and none in comments,
// literals or the folders it leaves out.
TEST(NestedEventLoops, TheSearchFindsEachFormInCodeOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    const auto put = [&](const QString& name, const QByteArray& text) {
        ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(name)).path()));
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put(QStringLiteral("core/Code.cpp"),
        "void a() { QCoreApplication::processEvents(); }\n"
        "QEventLoop loop;\n"
        "socket.waitForReadyRead(100);\n"
        "process->waitForFinished();\n"
        "menu.exec (QCursor::pos());\n"
        "QFileDialog::getOpenFileName(nullptr);\n"
        "QMessageBox::question(nullptr, t, t);\n");
    put(QStringLiteral("core/Quiet.h"),
        "// processEvents() in a comment\n"
        "/* QEventLoop\n   waitForConnected() */\n"
        "const char* s = \"exec() and \\\"processEvents\\\"\";\n"
        "auto r = R\"x(QEventLoop)x\"; char q = '\"'; int executor(); void execute();\n"
        "bool waitFor = false; int g = 'a';\n");
    put(QStringLiteral("tests/test_Loop.cpp"), "QEventLoop loop;\n");
    put(QStringLiteral("bench/bench_Loop.cpp"), "QEventLoop loop;\n");
    put(QStringLiteral("build/CMakeCache.txt"), "");
    put(QStringLiteral("build/moc_Loop.cpp"), "QEventLoop loop;\n");

    QList<int> lines;
    for (const Found& f : nestedLoopCalls(root.path())) {
        EXPECT_EQ(f.file, QStringLiteral("core/Code.cpp")) << f.line << ": " << f.written.toStdString();
        lines << f.line;
    }
    EXPECT_EQ(lines, QList<int>({1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
