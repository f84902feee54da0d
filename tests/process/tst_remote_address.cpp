#include "TestEnvironment.h"

#include "process/CommitMessage.h"
#include "process/RemoteAddress.h"
#include "process/ToolFailure.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;

using OptionalString = std::optional<QString>;

class RemoteAddressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void masked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("masked");
        QTest::newRow("URL password") << u"https://ann:***@example.com/repo"_s << true;
        QTest::newRow("encoded mask") << u"https://ann:%2A%2A%2A@example.com/repo"_s << true;
        QTest::newRow("real password") << u"https://ann:secret@example.com/repo"_s << false;
        QTest::newRow("no password") << u"https://ann@example.com/repo"_s << false;
        QTest::newRow("scp form with the mask") << u"ann:***@example.com:repo"_s << true;
        QTest::newRow("local path") << u"/srv/repos/app"_s << false;
    }

    void masked()
    {
        QFETCH(QString, address);
        QFETCH(bool, masked);
        QCOMPARE(isMaskedRemoteAddress(address), masked);
    }

    void restore_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<OptionalString>("expected");
        QTest::newRow("not masked stays") << u"https://b:new@h/x"_s << u"https://a:old@h/x"_s
                                          << OptionalString(u"https://b:new@h/x"_s);
        QTest::newRow("new host keeps the stored password")
            << u"https://ann:***@new.example.com/repo"_s << u"https://ann:s3cret@old.example.com/repo"_s
            << OptionalString(u"https://ann:s3cret@new.example.com/repo"_s);
        QTest::newRow("encoded password travels encoded")
            << u"https://ann:***@h/repo"_s << u"https://ann:p%40ss%3Aw%2Fd@h/repo"_s
            << OptionalString(u"https://ann:p%40ss%3Aw%2Fd@h/repo"_s);
        QTest::newRow("nothing stored") << u"https://ann:***@h/repo"_s << QString() << OptionalString();
        QTest::newRow("stored without password") << u"https://ann:***@h/repo"_s << u"https://ann@h/repo"_s
                                                 << OptionalString();
        QTest::newRow("stored is masked too") << u"https://ann:***@h/repo"_s << u"https://ann:***@h/repo"_s
                                              << OptionalString();
        QTest::newRow("scp form cannot carry it") << u"ann:***@h:repo"_s << u"https://ann:pw@h/repo"_s
                                                  << OptionalString();
    }

    void restore()
    {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        QFETCH(OptionalString, expected);
        QCOMPARE(restoreMaskedPassword(entered, stored), expected);
    }

    void validAddress_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<OptionalString>("expected");
        QTest::newRow("trimmed") << u"  https://h/x \n"_s << OptionalString(u"https://h/x"_s);
        QTest::newRow("empty") << u" \t\n"_s << OptionalString();
        QTest::newRow("line feed inside") << u"https://h/x\n[hooks]"_s << OptionalString();
        QTest::newRow("carriage return inside") << u"https://h/x\rfoo"_s << OptionalString();
        QTest::newRow("option-like") << u"--upload-pack=touch x"_s << OptionalString();
    }

    void validAddress()
    {
        QFETCH(QString, entered);
        QFETCH(OptionalString, expected);
        QCOMPARE(validRemoteAddress(entered), expected);
    }

    void failureTextsHidePasswords()
    {
        const GitFailure failure = GitFailure::command({u"clone"_s, u"https://ann:s3cret@h/r.git"_s, u"/tmp/r"_s},
                                                       128, u"fatal: unable to access 'https://ann:s3cret@h/r.git/'"_s);
        QVERIFY(!failure.description().contains(u"s3cret"_s));
        QCOMPARE(failure.description(), u"git clone https://ann:***@h/r.git /tmp/r exited with status 128.\n\n"
                                         "fatal: unable to access 'https://ann:***@h/r.git/'"_s);
        QCOMPARE(failure.arguments()[1], u"https://ann:s3cret@h/r.git"_s);
    }

    void commitMessage_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::newRow("summary trimmed") << u"  Fix  "_s << QString() << u"Fix"_s;
        QTest::newRow("with description") << u"Fix"_s << u"Details"_s << u"Fix\n\nDetails"_s;
        QTest::newRow("blank description") << u"Fix\n"_s << u" \n\t"_s << u"Fix"_s;
        QTest::newRow("inner lines kept") << u"Fix"_s << u"\n  a\n\n  b  \n"_s << u"Fix\n\na\n\n  b"_s;
    }

    void commitMessage()
    {
        QFETCH(QString, summary);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(composeCommitMessage(summary, description), expected);
    }
};

QTEST_GUILESS_MAIN(RemoteAddressTest)
#include "tst_remote_address.moc"
