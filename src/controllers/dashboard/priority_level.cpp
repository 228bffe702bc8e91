#include "controllers/dashboard/priority_level.h"

namespace orbel::dashboard {

qint64 storedPriorityLevel(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return stored.toLongLong();
    case QMetaType::Double: {
        const double level = stored.toDouble();
        return level == double(qint64(level)) ? qint64(level) : 0;
    }
    default:
        return 0;
    }
}

int editFormPriority(const QVariant &stored)
{
    const qint64 level = storedPriorityLevel(stored);
    return level >= 1 && level <= 3 ? int(level) : 2;
}

} // namespace orbel::dashboard
