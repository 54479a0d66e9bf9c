/*
 * Keeps flags per form (loaded, visible, set aside) in arrays indexed by Form, and callbacks
 * queued for a form's next hiding: hide runs them unless the form is set aside, unload always
 * does. It also keeps a bounded list of balloon notices without repeats and one failure line per
 * job.
 */
#include "platform/WindowSystem.h"

const char* formName(Form f)
{
    static const char* const names[] = {
        "Form1", "frmStart", "Form2", "frmSetupUnits", "frmAlarms", "OstrelFTPSetup", "Ostrellatlong",
        "OstrelComment", "OstrelComment2", "OstrelEditDSR", "frmFTPdebug", "OstrelAdditional",
        "frmAbout", "OstrelBIG", "OstrelDisplay", "OstrelSensor", "FrmMarquee", "frmSync", "Ostrelconv",
    };
    // A value at or past Form::Count gives an empty name.
    return f < Form::Count ? names[size_t(f)] : "";
}

void WindowSystem::load(Form f)
{
    loaded_[size_t(f)] = true;
}

void WindowSystem::unload(Form f)
{
    loaded_[size_t(f)] = false;
    visible_[size_t(f)] = false;
    aside_[size_t(f)] = false;
    hidden(f);
}

void WindowSystem::show(Form f)
{
    loaded_[size_t(f)] = true;
    visible_[size_t(f)] = true;
    aside_[size_t(f)] = false;
    if (onShow)
        onShow(f);
}

void WindowSystem::hide(Form f)
{
    visible_[size_t(f)] = false;
    if (!aside_[size_t(f)])
        hidden(f);
}

void WindowSystem::setAside(Form f)
{
    if (!visible_[size_t(f)])
        return;
    // Hidden this way, its waiting callbacks keep waiting until a later hide or an unload.
    aside_[size_t(f)] = true;
    hide(f);
}

void WindowSystem::whenHidden(Form f, std::function<void()> then)
{
    whenHidden_[size_t(f)].append(std::move(then));
}

void WindowSystem::hidden(Form f)
{
    // A continuation may show the window again and wait for its next hide.
    const QList<std::function<void()>> due = std::exchange(whenHidden_[size_t(f)], {});
    for (const auto& then : due)
        then();
}

void WindowSystem::restoreFromTray()
{
    if (mainState_ == WindowState::Minimized)
        mainState_ = WindowState::Normal;
    visible_[size_t(Form::Form1)] = true;
}

void WindowSystem::balloon(const BalloonNotice& n)
{
    auto same = [&n](const BalloonNotice& k) { return k.anchor == n.anchor && k.title == n.title && k.text == n.text; };
    // An equal notice (same anchor, title and text) moves to the end instead of appearing twice;
    // past KeptNotices the oldest goes.
    notices_.removeIf(same);
    if (notices_.size() >= KeptNotices)
        notices_.removeFirst();
    notices_.append(n);
    if (onBalloon)
        onBalloon(n);
}

void WindowSystem::setJobFailure(const QString& job, const QString& line)
{
    for (qsizetype i = 0; i < jobFailures_.size(); ++i)
        if (jobFailures_[i].first == job) {
            // An empty line clears the job's failure; for an unknown job it adds nothing.
            if (line.isEmpty())
                jobFailures_.removeAt(i);
            else
                jobFailures_[i].second = line;
            return;
        }
    if (!line.isEmpty())
        jobFailures_.append({job, line});
}

QStringList WindowSystem::jobFailures() const
{
    QStringList lines;
    for (const auto& f : jobFailures_)
        lines << f.second;
    return lines;
}
