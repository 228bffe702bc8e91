#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace orbel::test {

// Writes content to path, failing the calling test if it cannot.
inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.errorString()));
    QCOMPARE(f.write(content), content.size());
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// Bytes that differ from position to position, so a shifted or truncated copy never compares equal.
inline QByteArray patterned(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = char((i * 131 + i / 997) & 0xFF);
    return data;
}

} // namespace orbel::test
