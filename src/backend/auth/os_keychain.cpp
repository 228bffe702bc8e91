#include "backend/auth/os_keychain.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

namespace orbel {

namespace {

const QString kService = QStringLiteral("Orbel");
// A keychain that never answers (a locked wallet nobody unlocks) must not hold up start-up.
constexpr std::chrono::seconds kKeychainTimeout{20};

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template<typename JobT>
std::unique_ptr<JobT, LaterDeleter> makeJob(const QString &entry)
{
    std::unique_ptr<JobT, LaterDeleter> job(new JobT(kService));
    job->setAutoDelete(false);
    // Never the plain-text settings file QtKeychain can fall back to.
    job->setInsecureFallback(false);
    job->setKey(entry);
    return job;
}

// Runs the job; true when it finished without error.
QCoro::Task<bool> run(QKeychain::Job *job)
{
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, kKeychainTimeout);
    co_return finished.has_value() && job->error() == QKeychain::NoError;
}

} // namespace

QCoro::Task<QString> OsKeychain::read(QString entry)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(entry);
    if (!co_await run(job.get()))
        co_return QString();
    co_return job->textData();
}

QCoro::Task<bool> OsKeychain::write(QString entry, QString secret)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(entry);
    job->setTextData(secret);
    co_return co_await run(job.get());
}

QCoro::Task<void> OsKeychain::remove(QString entry)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(entry);
    co_await run(job.get());
}

} // namespace orbel
