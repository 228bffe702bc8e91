#include "rules/access_rules.h"

#include <QHash>
#include <QMap>

#include <stdexcept>
#include <variant>
#include <vector>

namespace orbel::test {

namespace {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
    enum class Kind { Bool, Int, Str, Null, Name, Field, Call, Not, Negate, Binary, List, Path };
    Kind kind;
    QString text; // a name, a field, an operator or a string
    qint64 number = 0;
    bool flag = false;
    std::vector<ExprPtr> operands; // Field: the object; Call: the arguments; Binary: two; List: items
    std::vector<std::variant<QString, ExprPtr>> parts; // Path: literal text and $() parts
};

struct Function {
    QStringList params;
    ExprPtr body;
    QStringList visible; // the wildcards of the blocks around the definition
};

struct Allow {
    QStringList methods;
    ExprPtr condition;
};

struct Match {
    QStringList pattern; // from the service root; "{name}" for a wildcard
    std::vector<Allow> allows;
};

// A value of the rules language. Error stands for every failed evaluation.
struct RValue {
    enum class Kind { Error, Null, Bool, Int, Str, List, Map };
    Kind kind = Kind::Error;
    bool b = false;
    qint64 i = 0;
    QString s;
    QList<RValue> list;
    QMap<QString, RValue> map;

    static RValue error() { return {}; }
    static RValue null() { return {Kind::Null}; }
    static RValue boolean(bool v) { return {Kind::Bool, v}; }
    static RValue integer(qint64 v) { return {Kind::Int, false, v}; }
    static RValue string(QString v) { return {Kind::Str, false, 0, std::move(v)}; }
    bool isError() const { return kind == Kind::Error; }
    bool isTrue() const { return kind == Kind::Bool && b; }
    bool isFalse() const { return kind == Kind::Bool && !b; }
};

bool sameValue(const RValue &a, const RValue &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case RValue::Kind::Error:
        return false;
    case RValue::Kind::Null:
        return true;
    case RValue::Kind::Bool:
        return a.b == b.b;
    case RValue::Kind::Int:
        return a.i == b.i;
    case RValue::Kind::Str:
        return a.s == b.s;
    case RValue::Kind::List:
        if (a.list.size() != b.list.size())
            return false;
        for (qsizetype k = 0; k < a.list.size(); ++k)
            if (!sameValue(a.list[k], b.list[k]))
                return false;
        return true;
    case RValue::Kind::Map:
        if (a.map.keys() != b.map.keys())
            return false;
        for (auto it = a.map.cbegin(); it != a.map.cend(); ++it)
            if (!sameValue(it.value(), b.map.value(it.key())))
                return false;
        return true;
    }
    return false;
}

// Recursive descent over the text itself; tokens are read where the grammar expects them.
class Reader {
public:
    explicit Reader(const QString &text) : m_text(text) {}

    void readFile(AccessRules::Parsed &out);
    ExprPtr expression() { return orExpr(); }

    [[noreturn]] void fail(const QString &what) const
    {
        const int line = int(m_text.left(m_pos).count(QLatin1Char('\n'))) + 1;
        throw std::runtime_error(QStringLiteral("rules, line %1: %2").arg(line).arg(what).toStdString());
    }

    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            if (m_text[m_pos].isSpace()) {
                ++m_pos;
            } else if (m_text.mid(m_pos, 2) == QLatin1String("//")) {
                while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('\n'))
                    ++m_pos;
            } else {
                break;
            }
        }
    }
    QChar peekChar()
    {
        skipSpace();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    bool atEnd()
    {
        skipSpace();
        return m_pos >= m_text.size();
    }
    // Punctuation, taken only when it is there.
    bool accept(const char *punct)
    {
        skipSpace();
        const QString p = QString::fromLatin1(punct);
        if (m_text.mid(m_pos, p.size()) != p)
            return false;
        m_pos += p.size();
        return true;
    }
    void expect(const char *punct)
    {
        if (!accept(punct))
            fail(QStringLiteral("\"%1\" expected").arg(QString::fromLatin1(punct)));
    }
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
    std::optional<QString> peekName()
    {
        skipSpace();
        qsizetype end = m_pos;
        if (end >= m_text.size() || !(m_text[end].isLetter() || m_text[end] == QLatin1Char('_')))
            return std::nullopt;
        while (end < m_text.size() && isNameChar(m_text[end]))
            ++end;
        return m_text.mid(m_pos, end - m_pos);
    }
    QString name()
    {
        const auto n = peekName();
        if (!n)
            fail(QStringLiteral("a name expected"));
        m_pos += n->size();
        return *n;
    }
    bool acceptWord(const char *word)
    {
        const auto n = peekName();
        if (!n || *n != QLatin1String(word))
            return false;
        m_pos += n->size();
        return true;
    }
    void expectWord(const char *word)
    {
        if (!acceptWord(word))
            fail(QStringLiteral("\"%1\" expected").arg(QString::fromLatin1(word)));
    }

private:
    void readBlock(AccessRules::Parsed &out, const QStringList &pattern);
    QStringList matchPath();
    QString stringLiteral();

    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr relation();
    ExprPtr sum();
    ExprPtr product();
    ExprPtr unary();
    ExprPtr postfix();
    ExprPtr primary();
    ExprPtr pathLiteral();

    static ExprPtr binary(QString op, ExprPtr a, ExprPtr b)
    {
        auto e = std::make_shared<Expr>(Expr{Expr::Kind::Binary, std::move(op)});
        e->operands = {std::move(a), std::move(b)};
        return e;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

struct AccessRules::Parsed {
    std::vector<Match> matches;
    QHash<QString, Function> functions;
};

namespace {

QString Reader::stringLiteral()
{
    const QChar quote = peekChar();
    if (quote != QLatin1Char('\'') && quote != QLatin1Char('"'))
        fail(QStringLiteral("a string expected"));
    const qsizetype end = m_text.indexOf(quote, m_pos + 1);
    if (end < 0)
        fail(QStringLiteral("a string without its end"));
    const QString out = m_text.mid(m_pos + 1, end - m_pos - 1);
    if (out.contains(QLatin1Char('\\')))
        fail(QStringLiteral("escapes in strings are not read here"));
    m_pos = end + 1;
    return out;
}

void Reader::readFile(AccessRules::Parsed &out)
{
    if (acceptWord("rules_version")) {
        expect("=");
        if (stringLiteral() != QLatin1String("2"))
            fail(QStringLiteral("only rules_version '2' is read"));
        expect(";");
    }
    expectWord("service");
    name();
    while (accept("."))
        name();
    expect("{");
    readBlock(out, {});
    expect("}");
    if (!atEnd())
        fail(QStringLiteral("text after the service"));
}

QStringList Reader::matchPath()
{
    QStringList segments;
    skipSpace();
    while (accept("/")) {
        qsizetype end = m_pos;
        while (end < m_text.size() && !m_text[end].isSpace() && m_text[end] != QLatin1Char('/')
               && m_text[end] != QLatin1Char('{'))
            ++end;
        QString segment = m_text.mid(m_pos, end - m_pos);
        m_pos = end;
        if (segment.isEmpty() && m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('{')) {
            const qsizetype close = m_text.indexOf(QLatin1Char('}'), m_pos);
            segment = m_text.mid(m_pos, close - m_pos + 1);
            m_pos = close + 1;
            const QString inner = segment.mid(1, segment.size() - 2);
            if (inner.isEmpty() || !std::all_of(inner.begin(), inner.end(), isNameChar))
                fail(QStringLiteral("only single-segment wildcards are read: ") + segment);
        } else if (segment.isEmpty()) {
            fail(QStringLiteral("an empty path segment"));
        }
        segments.append(segment);
    }
    if (segments.isEmpty())
        fail(QStringLiteral("a match path expected"));
    return segments;
}

void Reader::readBlock(AccessRules::Parsed &out, const QStringList &pattern)
{
    QStringList visible;
    for (const QString &segment : pattern)
        if (segment.startsWith(QLatin1Char('{')))
            visible.append(segment.mid(1, segment.size() - 2));
    Match here{pattern, {}};
    while (peekChar() != QLatin1Char('}') && !atEnd()) {
        if (acceptWord("match")) {
            const QStringList inner = pattern + matchPath();
            expect("{");
            readBlock(out, inner);
            expect("}");
        } else if (acceptWord("function")) {
            const QString fname = name();
            if (out.functions.contains(fname))
                fail(QStringLiteral("a second function ") + fname);
            Function f;
            f.visible = visible;
            expect("(");
            if (!accept(")")) {
                do
                    f.params.append(name());
                while (accept(","));
                expect(")");
            }
            expect("{");
            expectWord("return");
            f.body = expression();
            expect(";");
            expect("}");
            out.functions.insert(fname, f);
        } else if (acceptWord("allow")) {
            if (pattern.isEmpty())
                fail(QStringLiteral("an allow statement outside every match"));
            Allow allow;
            do {
                const QString method = name();
                static const QStringList known{"read", "write", "get", "list", "create", "update", "delete"};
                if (!known.contains(method))
                    fail(QStringLiteral("an unknown method ") + method);
                allow.methods.append(method);
            } while (accept(","));
            expect(":");
            expectWord("if");
            allow.condition = expression();
            expect(";");
            here.allows.push_back(allow);
        } else {
            fail(QStringLiteral("match, function or allow expected"));
        }
    }
    if (!pattern.isEmpty())
        out.matches.push_back(here);
}

ExprPtr Reader::orExpr()
{
    ExprPtr left = andExpr();
    while (accept("||"))
        left = binary(QStringLiteral("||"), left, andExpr());
    return left;
}

ExprPtr Reader::andExpr()
{
    ExprPtr left = relation();
    while (accept("&&"))
        left = binary(QStringLiteral("&&"), left, relation());
    return left;
}

ExprPtr Reader::relation()
{
    ExprPtr left = sum();
    for (;;) {
        QString op;
        for (const char *candidate : {"==", "!=", "<=", ">=", "<", ">"}) {
            if (accept(candidate)) {
                op = QString::fromLatin1(candidate);
                break;
            }
        }
        if (op.isEmpty() && acceptWord("in"))
            op = QStringLiteral("in");
        if (op.isEmpty())
            return left;
        left = binary(op, left, sum());
    }
}

ExprPtr Reader::sum()
{
    ExprPtr left = product();
    for (;;) {
        if (accept("+"))
            left = binary(QStringLiteral("+"), left, product());
        else if (accept("-"))
            left = binary(QStringLiteral("-"), left, product());
        else
            return left;
    }
}

ExprPtr Reader::product()
{
    ExprPtr left = unary();
    for (;;) {
        if (accept("*"))
            left = binary(QStringLiteral("*"), left, unary());
        else if (peekChar() == QLatin1Char('/') && m_text.mid(m_pos, 2) != QLatin1String("//") && accept("/"))
            left = binary(QStringLiteral("/"), left, unary());
        else
            return left;
    }
}

ExprPtr Reader::unary()
{
    skipSpace();
    if (m_text.mid(m_pos, 2) != QLatin1String("!=") && accept("!")) {
        auto e = std::make_shared<Expr>(Expr{Expr::Kind::Not});
        e->operands = {unary()};
        return e;
    }
    if (accept("-")) {
        auto e = std::make_shared<Expr>(Expr{Expr::Kind::Negate});
        e->operands = {unary()};
        return e;
    }
    return postfix();
}

ExprPtr Reader::postfix()
{
    ExprPtr e = primary();
    while (accept(".")) {
        auto field = std::make_shared<Expr>(Expr{Expr::Kind::Field, name()});
        field->operands = {e};
        e = field;
    }
    return e;
}

ExprPtr Reader::primary()
{
    const QChar c = peekChar();
    if (c == QLatin1Char('/'))
        return pathLiteral();
    if (accept("(")) {
        ExprPtr inner = expression();
        expect(")");
        return inner;
    }
    if (accept("[")) {
        auto list = std::make_shared<Expr>(Expr{Expr::Kind::List});
        if (!accept("]")) {
            do
                list->operands.push_back(expression());
            while (accept(","));
            expect("]");
        }
        return list;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return std::make_shared<Expr>(Expr{Expr::Kind::Str, stringLiteral()});
    if (c.isDigit()) {
        qsizetype end = m_pos;
        while (end < m_text.size() && m_text[end].isDigit())
            ++end;
        if (end < m_text.size() && (m_text[end] == QLatin1Char('.') || m_text[end].isLetter()))
            fail(QStringLiteral("only whole numbers are read"));
        auto e = std::make_shared<Expr>(Expr{Expr::Kind::Int});
        e->number = m_text.mid(m_pos, end - m_pos).toLongLong();
        m_pos = end;
        return e;
    }
    const QString word = name();
    if (word == QLatin1String("true") || word == QLatin1String("false")) {
        auto e = std::make_shared<Expr>(Expr{Expr::Kind::Bool});
        e->flag = word == QLatin1String("true");
        return e;
    }
    if (word == QLatin1String("null"))
        return std::make_shared<Expr>(Expr{Expr::Kind::Null});
    if (accept("(")) {
        auto call = std::make_shared<Expr>(Expr{Expr::Kind::Call, word});
        if (!accept(")")) {
            do
                call->operands.push_back(expression());
            while (accept(","));
            expect(")");
        }
        return call;
    }
    return std::make_shared<Expr>(Expr{Expr::Kind::Name, word});
}

// "/databases/$(database)/documents/users/$(uid)": literal text and $() parts, up to the first
// space, comma or closing bracket outside a $().
ExprPtr Reader::pathLiteral()
{
    auto e = std::make_shared<Expr>(Expr{Expr::Kind::Path});
    QString literal;
    while (m_pos < m_text.size()) {
        const QChar c = m_text[m_pos];
        if (c.isSpace() || c == QLatin1Char(')') || c == QLatin1Char(',') || c == QLatin1Char(';')
            || c == QLatin1Char(']'))
            break;
        if (m_text.mid(m_pos, 2) == QLatin1String("$(")) {
            if (!literal.isEmpty())
                e->parts.emplace_back(literal);
            literal.clear();
            m_pos += 2;
            e->parts.emplace_back(expression());
            expect(")");
            continue;
        }
        literal.append(c);
        ++m_pos;
    }
    if (!literal.isEmpty())
        e->parts.emplace_back(literal);
    return e;
}

// Evaluates conditions for one request.
class Judge {
public:
    Judge(const AccessRules::Parsed &rules, const RulesRequest &request) : m_rules(rules), m_request(request)
    {
        RValue auth = RValue::null();
        if (request.uid) {
            auth = RValue{RValue::Kind::Map};
            auth.map.insert(QStringLiteral("uid"), RValue::string(*request.uid));
        }
        RValue resource = RValue::null();
        if (request.resourceSize) {
            resource = RValue{RValue::Kind::Map};
            resource.map.insert(QStringLiteral("size"), RValue::integer(*request.resourceSize));
        }
        m_requestValue = RValue{RValue::Kind::Map};
        m_requestValue.map.insert(QStringLiteral("auth"), auth);
        m_requestValue.map.insert(QStringLiteral("resource"), resource);
        m_requestValue.map.insert(QStringLiteral("method"), RValue::string(request.method));
    }

    RValue eval(const Expr &e, const QHash<QString, RValue> &scope, int depth = 0) const
    {
        if (depth > 64)
            throw std::runtime_error("rules: functions call each other too deep");
        switch (e.kind) {
        case Expr::Kind::Bool:
            return RValue::boolean(e.flag);
        case Expr::Kind::Int:
            return RValue::integer(e.number);
        case Expr::Kind::Str:
            return RValue::string(e.text);
        case Expr::Kind::Null:
            return RValue::null();
        case Expr::Kind::Name:
            if (e.text == QLatin1String("request"))
                return m_requestValue;
            if (!scope.contains(e.text))
                throw std::runtime_error(("rules: an unknown name " + e.text).toStdString());
            return scope.value(e.text);
        case Expr::Kind::Field: {
            const RValue object = eval(*e.operands[0], scope, depth);
            if (object.kind != RValue::Kind::Map || !object.map.contains(e.text))
                return RValue::error();
            return object.map.value(e.text);
        }
        case Expr::Kind::Not: {
            const RValue v = eval(*e.operands[0], scope, depth);
            return v.kind == RValue::Kind::Bool ? RValue::boolean(!v.b) : RValue::error();
        }
        case Expr::Kind::Negate: {
            const RValue v = eval(*e.operands[0], scope, depth);
            return v.kind == RValue::Kind::Int ? RValue::integer(-v.i) : RValue::error();
        }
        case Expr::Kind::List: {
            RValue list{RValue::Kind::List};
            for (const ExprPtr &item : e.operands)
                list.list.append(eval(*item, scope, depth));
            return list;
        }
        case Expr::Kind::Path: {
            QString path;
            for (const auto &part : e.parts) {
                if (const auto *text = std::get_if<QString>(&part)) {
                    path += *text;
                    continue;
                }
                const RValue v = eval(*std::get<ExprPtr>(part), scope, depth);
                if (v.kind == RValue::Kind::Str)
                    path += v.s;
                else if (v.kind == RValue::Kind::Int)
                    path += QString::number(v.i);
                else
                    return RValue::error();
            }
            return RValue::string(path);
        }
        case Expr::Kind::Call:
            return call(e, scope, depth);
        case Expr::Kind::Binary:
            return binary(e, scope, depth);
        }
        return RValue::error();
    }

private:
    RValue call(const Expr &e, const QHash<QString, RValue> &scope, int depth) const
    {
        QList<RValue> args;
        for (const ExprPtr &arg : e.operands)
            args.append(eval(*arg, scope, depth));
        if (e.text == QLatin1String("exists") || e.text == QLatin1String("existsAfter")) {
            if (args.size() != 1)
                throw std::runtime_error("rules: exists() takes one path");
            if (args[0].kind != RValue::Kind::Str || !args[0].s.startsWith(QLatin1Char('/')))
                return RValue::error();
            const auto &lookup = e.text == QLatin1String("exists") ? m_request.existsBefore : m_request.existsAfter;
            if (!lookup)
                throw std::runtime_error("rules: exists() asked where no document store is");
            return RValue::boolean(lookup(args[0].s));
        }
        const auto f = m_rules.functions.constFind(e.text);
        if (f == m_rules.functions.constEnd())
            throw std::runtime_error(("rules: an unknown function " + e.text).toStdString());
        if (f->params.size() != args.size())
            throw std::runtime_error(("rules: a wrong number of arguments to " + e.text).toStdString());
        QHash<QString, RValue> inner;
        for (const QString &wildcard : f->visible)
            inner.insert(wildcard, scope.value(wildcard));
        for (qsizetype k = 0; k < args.size(); ++k)
            inner.insert(f->params[k], args[k]);
        return eval(*f->body, inner, depth + 1);
    }

    RValue binary(const Expr &e, const QHash<QString, RValue> &scope, int depth) const
    {
        const QString &op = e.text;
        const RValue a = eval(*e.operands[0], scope, depth);
        if (op == QLatin1String("||") || op == QLatin1String("&&")) {
            const bool isOr = op == QLatin1String("||");
            // true || x and false && x decide alone; an error on the left waits for the right.
            if (isOr ? a.isTrue() : a.isFalse())
                return a;
            if (a.kind != RValue::Kind::Bool && !a.isError())
                return RValue::error();
            const RValue b = eval(*e.operands[1], scope, depth);
            if (b.kind != RValue::Kind::Bool)
                return RValue::error();
            if (a.isError())
                return (isOr ? b.isTrue() : b.isFalse()) ? b : RValue::error();
            return b;
        }
        const RValue b = eval(*e.operands[1], scope, depth);
        if (a.isError() || b.isError())
            return RValue::error();
        if (op == QLatin1String("=="))
            return RValue::boolean(sameValue(a, b));
        if (op == QLatin1String("!="))
            return RValue::boolean(!sameValue(a, b));
        if (op == QLatin1String("in")) {
            if (b.kind == RValue::Kind::List)
                return RValue::boolean(
                    std::any_of(b.list.begin(), b.list.end(), [&](const RValue &item) { return sameValue(a, item); }));
            if (b.kind == RValue::Kind::Map && a.kind == RValue::Kind::Str)
                return RValue::boolean(b.map.contains(a.s));
            return RValue::error();
        }
        if (a.kind != RValue::Kind::Int || b.kind != RValue::Kind::Int)
            return RValue::error();
        if (op == QLatin1String("<"))
            return RValue::boolean(a.i < b.i);
        if (op == QLatin1String("<="))
            return RValue::boolean(a.i <= b.i);
        if (op == QLatin1String(">"))
            return RValue::boolean(a.i > b.i);
        if (op == QLatin1String(">="))
            return RValue::boolean(a.i >= b.i);
        if (op == QLatin1String("+"))
            return RValue::integer(a.i + b.i);
        if (op == QLatin1String("-"))
            return RValue::integer(a.i - b.i);
        if (op == QLatin1String("*"))
            return RValue::integer(a.i * b.i);
        if (op == QLatin1String("/"))
            return b.i == 0 ? RValue::error() : RValue::integer(a.i / b.i);
        return RValue::error();
    }

    const AccessRules::Parsed &m_rules;
    const RulesRequest &m_request;
    RValue m_requestValue;
};

// The wildcards of a match block that fits the request's path; nothing when it does not fit.
std::optional<QHash<QString, RValue>> fit(const Match &match, const RulesRequest &request)
{
    const bool listing = request.method == QLatin1String("list");
    const qsizetype length = request.path.size() + (listing ? 1 : 0);
    if (match.pattern.size() != length)
        return std::nullopt;
    QHash<QString, RValue> scope;
    for (qsizetype k = 0; k < length; ++k) {
        const QString &segment = match.pattern[k];
        const bool wildcard = segment.startsWith(QLatin1Char('{'));
        const QString name = wildcard ? segment.mid(1, segment.size() - 2) : QString();
        if (k == request.path.size()) {
            // The document of a listing: any of them, so no condition may rest on it.
            if (!wildcard)
                return std::nullopt;
            scope.insert(name, RValue::error());
        } else if (wildcard) {
            scope.insert(name, RValue::string(request.path[k]));
        } else if (segment != request.path[k]) {
            return std::nullopt;
        }
    }
    return scope;
}

bool grants(const QStringList &methods, const QString &method)
{
    for (const QString &m : methods) {
        if (m == method)
            return true;
        if (m == QLatin1String("read") && (method == QLatin1String("get") || method == QLatin1String("list")))
            return true;
        if (m == QLatin1String("write")
            && (method == QLatin1String("create") || method == QLatin1String("update")
                || method == QLatin1String("delete")))
            return true;
    }
    return false;
}

} // namespace

AccessRules AccessRules::read(const QString &text)
{
    auto parsed = std::make_shared<Parsed>();
    Reader reader(text);
    reader.readFile(*parsed);
    AccessRules rules;
    rules.m_parsed = std::move(parsed);
    return rules;
}

bool AccessRules::covers(const RulesRequest &request) const
{
    return std::any_of(m_parsed->matches.begin(), m_parsed->matches.end(),
                       [&](const Match &match) { return fit(match, request).has_value(); });
}

bool AccessRules::allows(const RulesRequest &request) const
{
    static const QStringList methods{"get", "list", "create", "update", "delete"};
    if (!methods.contains(request.method))
        throw std::runtime_error(("rules: no such request method " + request.method).toStdString());
    const Judge judge(*m_parsed, request);
    for (const Match &match : m_parsed->matches) {
        const auto scope = fit(match, request);
        if (!scope)
            continue;
        for (const Allow &allow : match.allows)
            if (grants(allow.methods, request.method) && judge.eval(*allow.condition, *scope).isTrue())
                return true;
    }
    return false;
}

} // namespace orbel::test
