#include "support/temp_workspace.h"

#include <QDir>

namespace orbel::test {

TempWorkspace::TempWorkspace() : m_dir(QDir::tempPath() + QStringLiteral("/orbel-test-XXXXXX")) {}

} // namespace orbel::test
