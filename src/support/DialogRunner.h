#pragma once

#include <functional>

class QDialog;

// Every dialog of the support library is run through here: modally, blocking
// its owner's window, unless a test has installed a runner that answers the
// dialog instead (sets its fields, then calls accept() or reject()).
namespace DialogRunner {

using Runner = std::function<int(QDialog&)>;

// QDialog::Accepted or QDialog::Rejected.
int Run(QDialog& dialog);

// Installs `runner` for as long as this object lives; runners nest.
class Scoped {
public:
    explicit Scoped(Runner runner);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Runner previous_;
};

}  // namespace DialogRunner
