#pragma once
#include <QString>

namespace platform {

// The files that come with the program: the help document and the default
// sounds. In the build tree they lie beside the executable; an installed
// program finds them in <prefix>/share/ostrel, reached from its bin folder,
// so an installation can be moved as a whole.

// A file of that data; empty when the program was shipped without it.
QString shippedFile(const QString& name);

// The help document's file name, and the document itself (empty when missing).
QString helpDocumentName();
QString helpDocument();

// What a sound of the program folder plays: the file itself when it is
// there, otherwise the shipped file of the same name (empty when neither).
QString playableSound(const QString& path);

// Makes the lookup start from another folder (in place of the executable's)
// while it lives.
class ShippedDataOverride {
public:
    explicit ShippedDataOverride(const QString& executableFolder);
    ~ShippedDataOverride();
    ShippedDataOverride(const ShippedDataOverride&) = delete;
    ShippedDataOverride& operator=(const ShippedDataOverride&) = delete;

private:
    QString saved_;
};

}  // namespace platform
