#pragma once

#include <QString>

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

} // namespace orbel::test
