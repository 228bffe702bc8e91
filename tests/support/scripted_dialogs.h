#pragma once

#include "backend/desktop/file_dialogs.h"

#include <QList>

namespace orbel::test {

// Answers every "choose a file" with the next scripted answer (nothing: cancelled).
class ScriptedDialogs : public FileDialogs {
public:
    QList<std::optional<QString>> answers;
    QCoro::Task<std::optional<QString>> chooseFileToOpen() override
    {
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    QCoro::Task<std::optional<QString>> chooseFileToSave(QString) override { co_return std::nullopt; }
};

} // namespace orbel::test
