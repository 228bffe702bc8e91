#include "model/document.h"

namespace orbel {

Document::Document(QString id, const QString &path, Fields fields) : fields(std::move(fields)), m_id(std::move(id))
{
    const qsizetype parentSize = path.size() - m_id.size() - 1;
    if (!m_id.isEmpty() && parentSize >= 0 && path.at(parentSize) == QLatin1Char('/')
        && QStringView(path).sliced(parentSize + 1) == m_id) {
        m_parent = path.left(parentSize);
        m_wholePath = false;
    } else {
        m_parent = path;
    }
}

Document Document::inCollection(const QString &collection, QString id, Fields fields)
{
    Document out;
    out.fields = std::move(fields);
    out.m_id = std::move(id);
    if (out.m_id.isEmpty()) {
        out.m_parent = collection + QLatin1Char('/');
    } else {
        out.m_parent = collection;
        out.m_wholePath = false;
    }
    return out;
}

QString Document::path() const
{
    if (m_wholePath)
        return m_parent;
    QString out;
    out.reserve(m_parent.size() + 1 + m_id.size());
    out.append(m_parent).append(QLatin1Char('/')).append(m_id);
    return out;
}

} // namespace orbel
