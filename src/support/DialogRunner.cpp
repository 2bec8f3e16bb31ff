#include "DialogRunner.h"

#include <QDialog>

#include <utility>

namespace {

DialogRunner::Runner& currentRunner()
{
    static DialogRunner::Runner runner;
    return runner;
}

}  // namespace

namespace DialogRunner {

int Run(QDialog& dialog)
{
    if (const Runner& runner = currentRunner())
        return runner(dialog);
    // Modal to the owner's window only: the callers disable the other windows
    // themselves where a second action must not start.
    if (dialog.parentWidget())
        dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

Scoped::Scoped(Runner runner) : previous_(std::exchange(currentRunner(), std::move(runner)))
{
}

Scoped::~Scoped()
{
    currentRunner() = std::move(previous_);
}

}  // namespace DialogRunner
