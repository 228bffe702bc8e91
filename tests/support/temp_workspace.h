#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orbel::test {

// A fresh workspace folder that is removed when the test ends.
class TempWorkspace {
public:
    TempWorkspace();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace orbel::test
