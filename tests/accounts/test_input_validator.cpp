#include "controllers/accounts/input_validator.h"
#include "controllers/snack_bars.h"

#include <QTest>

using orbel::InputValidator;
using orbel::SnackBars;

class TestInputValidator : public QObject {
    Q_OBJECT
private slots:
    void validateField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "Name"
                                    << "" << false << "Name is empty";
        QTest::newRow("spaces-only name") << "Name"
                                          << "    " << false << "Name is empty";
        QTest::newRow("tabs and newlines") << "Email"
                                           << "\t\n " << false << "Email is empty";
        QTest::newRow("leading spaces kept") << "Name"
                                             << "   Ada" << true << "";
        QTest::newRow("one character") << "Email"
                                       << "a" << true << "";
    }
    void validateField()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        SnackBars snackBars;
        InputValidator validator(snackBars);
        QCOMPARE(validator.validateField(field, value), valid);
        if (valid) {
            QVERIFY(snackBars.history().isEmpty());
        } else {
            QCOMPARE(snackBars.history().size(), 1);
            QCOMPARE(snackBars.history().first().kind, SnackBars::Validation);
            QCOMPARE(snackBars.history().first().title, QStringLiteral("Error"));
            QCOMPARE(snackBars.history().first().message, message);
        }
    }

    void validatePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("valid");
        QTest::newRow("equal") << "secret"
                               << "secret" << true;
        QTest::newRow("differ only by outer spaces") << "  secret"
                                                     << "secret  " << true;
        QTest::newRow("empty password and confirmation") << ""
                                                         << "" << true;
        QTest::newRow("spaces against empty") << "   "
                                              << "" << true;
        QTest::newRow("inner space differs") << "sec ret"
                                             << "secret" << false;
        QTest::newRow("case differs") << "Secret"
                                      << "secret" << false;
        QTest::newRow("confirmation missing") << "secret"
                                              << "" << false;
    }
    void validatePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, valid);
        SnackBars snackBars;
        InputValidator validator(snackBars);
        QCOMPARE(validator.validatePassword(password, confirmation), valid);
        QCOMPARE(snackBars.history().size(), valid ? 0 : 1);
        if (!valid) {
            QCOMPARE(snackBars.history().first().kind, SnackBars::Validation);
            QCOMPARE(snackBars.history().first().title, QStringLiteral("Error"));
            QCOMPARE(snackBars.history().first().message, QStringLiteral("Confirm Password do not match"));
        }
    }
};

QTEST_GUILESS_MAIN(TestInputValidator)
#include "test_input_validator.moc"
