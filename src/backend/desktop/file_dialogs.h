#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orbel {

// The file choosers the program asks the user through. Each returns the chosen local path, or
// nothing when the user cancels. Behind an interface so that operations using them can be tested
// without a window.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Choose an existing file to share (window title "File Picker", every file shown).
    virtual QCoro::Task<std::optional<QString>> chooseFileToOpen() = 0;

    // Choose where to save a file, offering `suggestedName` as the file name.
    virtual QCoro::Task<std::optional<QString>> chooseFileToSave(QString suggestedName) = 0;
};

} // namespace orbel
