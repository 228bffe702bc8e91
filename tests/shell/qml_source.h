#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace orbel::test {

// QML text without comments and string literals, with the lines kept where they were.
inline QString withoutCommentsAndStrings(const QString &qml)
{
    QString out;
    out.reserve(qml.size());
    enum { Code, Line, Block, String } state = Code;
    QChar quote;
    for (int i = 0; i < qml.size(); ++i) {
        const QChar c = qml[i];
        const QChar next = i + 1 < qml.size() ? qml[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/') {
                state = Line;
            } else if (c == u'/' && next == u'*') {
                state = Block;
                ++i;
            } else if (c == u'"' || c == u'\'' || c == u'`') {
                state = String;
                quote = c;
                out += c;
            } else {
                out += c;
            }
            break;
        case Line:
            if (c == u'\n') {
                state = Code;
                out += c;
            }
            break;
        case Block:
            if (c == u'*' && next == u'/') {
                state = Code;
                ++i;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        case String:
            if (c == u'\\') {
                ++i;
            } else if (c == quote) {
                state = Code;
                out += c;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        }
    }
    return out;
}

// The line (from 1) of that position in the text.
inline int lineAt(const QString &code, qsizetype position)
{
    return int(code.left(position).count(u'\n')) + 1;
}

// The text of the block that opens at `open` (a '{'), with the blocks nested in it left out,
// so only the element's own properties remain.
inline QString ownProperties(const QString &code, qsizetype open)
{
    QString own;
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'{') {
            ++depth;
            continue;
        }
        if (c == u'}') {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth == 1)
            own += c;
    }
    return own;
}

// Each fault `check` finds in a QML file of the source tree's qml/ folder, as "file:fault", the
// file relative to that folder; `files` counts the files read (a test checks it is not empty, so
// a wrong folder cannot pass). Files `skip` names are left out.
inline QStringList faultsInQmlTree(const std::function<QStringList(const QString &qml)> &check, int &files,
                                   const std::function<bool(const QString &path)> &skip = {})
{
    const QString root = qEnvironmentVariable("ORBEL_TEST_SOURCE_DIR") + QStringLiteral("/qml");
    QStringList found;
    files = 0;
    for (QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (skip && skip(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found.append(QDir(root).relativeFilePath(path) + QStringLiteral(": cannot be read"));
            continue;
        }
        ++files;
        for (const QString &fault : check(QString::fromUtf8(file.readAll())))
            found.append(QDir(root).relativeFilePath(path) + u':' + fault);
    }
    return found;
}

} // namespace orbel::test
