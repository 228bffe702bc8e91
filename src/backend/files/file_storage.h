#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>

namespace orbel {

class FileError : public std::exception {
public:
    explicit FileError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

struct UploadProgress {
    enum class State { Running, Paused, Success, Canceled, Error };
    qint64 bytesSent = 0;
    qint64 totalBytes = 0;
    State state = State::Running;
};

struct StoredFile {
    QString name;        // the object's name ("report.pdf")
    QString downloadUrl; // an address the download step accepts
};

// Shared files. Object paths are "files/" + a base name; anything else is refused with FileError.
class FileStorage {
public:
    virtual ~FileStorage() = default;
    virtual QCoro::Task<StoredFile> upload(QString objectPath, QString localFile,
                                           std::function<void(const UploadProgress &)> onProgress) = 0;
    virtual QCoro::Task<QString> downloadUrl(QString objectPath) = 0;
};

} // namespace orbel
