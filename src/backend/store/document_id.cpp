#include "backend/store/document_id.h"

#include <QRandomGenerator>

namespace orbel {

QString newDocumentId()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int alphabetSize = sizeof(alphabet) - 1;
    static constexpr int idLength = 20;
    // Bytes at or above the largest multiple of the alphabet size are drawn again, so every
    // character is equally likely.
    static constexpr int limit = 256 - 256 % alphabetSize;

    QString id;
    id.reserve(idLength);
    auto *random = QRandomGenerator::system();
    while (id.size() < idLength) {
        quint32 word = random->generate();
        for (int i = 0; i < 4 && id.size() < idLength; ++i, word >>= 8) {
            const int byte = int(word & 0xff);
            if (byte < limit)
                id.append(QLatin1Char(alphabet[byte % alphabetSize]));
        }
    }
    return id;
}

} // namespace orbel
