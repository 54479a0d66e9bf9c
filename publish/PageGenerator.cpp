/*
 * Runs one page run into the run's folder. It writes ostrelraw.txt, expands templates
 * myhtml.html..myhtml99.html into osrxauto pages and templates 100..199 into pages named after the
 * remote file name, then builds wx.wml from ostrelwap.wml. Pages expands each template into a work
 * file and moves it onto its target. Each failure is counted and kept in PageRunResult, and it is
 * logged through run.log when that is set. A failure never stops the run. At the end the run
 * reports its completion to the policy and clears the raw and web peak gusts.
 */
#include "publish/PageGenerator.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "platform/Files.h"
#include "publish/GeneratedFiles.h"
#include "publish/RawDataLine.h"
#include "publish/Resolver.h"
#include "publish/TemplateScan.h"
#include "formatting/ReadingFormat.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace publish {
namespace {

class Pages {
public:
    // The HTML pages all share cache_ through buildPage. The WML page gets its own cache in Wml
    // form.
    Pages(const PageRun& run, PageRunResult& result) : run_(run), result_(result), cache_(run.tags) {}

    bool templateExists(const QString& name) const { return QFileInfo::exists(file(name)); }

    // Expands the template into the work file and renames it to the target.
    // On a failure the earlier target stays.
    bool build(const QString& tmpl, const QString& work, const QString& target, TagCache& cache)
    {
        bool ok = false;
        const QByteArray text = platform::readFile(file(tmpl), &ok);
        if (!ok) {
            fail(QStringLiteral(" Web page template ") + tmpl + QStringLiteral(" could not be read"));
            return false;
        }
        // A leftover work file is removed before the write. buffer_ is cleared but reused for
        // every page.
        removeIfExists(file(work));
        buffer_.clear();
        // Each template's own charset is set on the cache before that template is expanded.
        cache.setCharset(templateCharset(text));
        expandTemplate(text, std::ref(cache), buffer_);
        // If writeWorkFile fails, it removes the work file and the target is left untouched.
        if (!writeWorkFile(file(work), buffer_) || !moveInPlace(file(work), file(target))) {
            fail(QStringLiteral(" Web page ") + logText(target) + QStringLiteral(" could not be written"));
            return false;
        }
        return true;
    }
    void buildPage(const QString& tmpl, const QString& work, const QString& target)
    {
        // pages counts only the HTML pages that were built. The WML result goes into wmlWritten
        // instead.
        if (build(tmpl, work, target, cache_))
            ++result_.pages;
    }

    QString file(const QString& name) const { return folderFile(run_.folder, name); }

    // Passing false for logged still counts the failure and keeps it as lastFailure, but writes no
    // log line.
    void fail(const QString& line, bool logged = true)
    {
        ++result_.failures;
        result_.lastFailure = line;
        if (logged && run_.log)
            run_.log(line);
    }

private:
    const PageRun& run_;
    PageRunResult& result_;
    TagCache cache_;
    QByteArray buffer_;
};

const QString WapWork = QStringLiteral("tempwap.wml");

QString workName(int n)
{
    return QStringLiteral("temphtml") + pageSuffix(n) + QStringLiteral(".html");
}

}  // namespace

QString pageSuffix(int n)
{
    // 0 gives "" and 5 gives "5", so page 0 is myhtml.html and page 5 is myhtml5.html.
    return n == 0 ? QString() : QString::number(n);
}

QStringList pageRunWorkFiles()
{
    // The list has 202 names: tempwap.wml, ostrelraw.txt.new, then temphtml.html and
    // temphtml1.html through temphtml199.html.
    QStringList names{WapWork, workFileOf(QStringLiteral("ostrelraw.txt"))};
    for (int n = 0; n < 200; ++n)
        names << workName(n);
    return names;
}

bool remoteNameUsable(const QString& remoteFile)
{
    const QString name = remoteFile.trimmed();
    // A separator or ".." refuses the name, so a page name made from it stays inside the folder.
    // The loop below also refuses control characters and DEL.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    return true;
}

QString remotePageName(const QString& remoteFile, int n)
{
    if (!remoteNameUsable(remoteFile))
        return {};
    // Only the first two dot-parts are used. "index.htm" with n 150 gives index150.htm, "index"
    // gives index150.html, and "a.b.c" gives a150.b.
    const QStringList parts = remoteFile.trimmed().split(QLatin1Char('.'));
    const QString name = parts[0] + QString::number(n) + QLatin1Char('.')
                         + (parts.size() < 2 ? QStringLiteral("html") : parts[1]);
    // A remote name such as myhtml.html would make page 150 overwrite its own
    // template myhtml150.html: such a name is refused.
    static const QRegularExpression ownFile(QStringLiteral("^(myhtml|temphtml)\\d*\\.html$"));
    // For example, "myhtml.html" with n 150 gives myhtml150.html, which matches the pattern and is
    // refused.
    if (ownFile.match(name).hasMatch())
        return {};
    return name;
}

PageRunResult genhtml(const PageRun& run)
{
    PageRunResult result;
    PublishState& s = run.state;
    s.remoteName.seen(run.remoteFile);
    Pages pages(run, result);

    s.dump.dumpdouthihum = fmt::extremeNumber(run.tags.ext.today[records::Box::HumMax]);
    s.dump.dumpdoutlohum = fmt::extremeNumber(run.tags.ext.today[records::Box::HumMin]);
    MakeUTCStrings(run.fullystarted, run.tags.clock.dtvar, s.utc);

    const QString raw = pages.file(QStringLiteral("ostrelraw.txt"));
    // While ostrelraw.txt is in use it is skipped, not failed, and rawWritten is not set here.
    if (!platform::isFileInUse(raw)) {
        result.rawWritten = replaceGenerated(raw, rawDataLine(run.tags, s));
        if (!result.rawWritten)
            pages.fail(QStringLiteral(" Web page ostrelraw.txt could not be written"));
    }

    for (int n = 0; n < 100; ++n) {
        const QString suffix = pageSuffix(n);
        const QString tmpl = QStringLiteral("myhtml") + suffix + QStringLiteral(".html");
        const QString work = workName(n);
        const QString target = QStringLiteral("osrxauto") + suffix + QStringLiteral(".html");
        // A missing template removes the earlier osrxauto page and any leftover work file, so
        // deleting a template stops that page being published.
        if (!pages.templateExists(tmpl)) {
            removeIfExists(pages.file(target));
            removeIfExists(pages.file(work));
            continue;
        }
        pages.buildPage(tmpl, work, target);
    }

    bool nameLogged = false;
    for (int n = 100; n < 200; ++n) {
        const QString tmpl = QStringLiteral("myhtml") + QString::number(n) + QStringLiteral(".html");
        const QString work = workName(n);
        // Here only the work file is removed. An earlier page named after the remote name stays in
        // the folder.
        if (!pages.templateExists(tmpl)) {
            removeIfExists(pages.file(work));
            continue;
        }
        const QString target = remotePageName(run.remoteFile, n);
        // A refused name counts as one failure per run. It reaches the log only when tell returns
        // true, and the page is skipped.
        if (target.isEmpty()) {
            if (!nameLogged)
                pages.fail(QStringLiteral(" Web pages 100 to 199 not generated: the remote file name \"")
                               + logText(run.remoteFile.trimmed()) + QStringLiteral("\" is not a plain file name"),
                           s.remoteName.tell(run.remoteFile));
            nameLogged = true;
            continue;
        }
        pages.buildPage(tmpl, work, target);
    }

    if (pages.templateExists(QStringLiteral("ostrelwap.wml"))) {
        TagCache wml(run.tags, TagCache::Form::Wml);
        result.wmlWritten =
            pages.build(QStringLiteral("ostrelwap.wml"), WapWork, QStringLiteral("wx.wml"), wml);
    }
    // This is reached whatever the failures, so the peak gusts are cleared after every run.
    run.policy.routineDone();
    run.cc.rawpeakgust = 0;
    run.cc.webpeakgust = 0;
    return result;
}

}  // namespace publish
