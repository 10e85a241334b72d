// The account request: its bodies, the reading of the service's answers and
// the stored account row.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "efile/service/accountrequest.h"
#include "efile/service/requestlog.h"
#include "efile/service/storedaccount.h"
#include "servicefixture.h"

namespace {

using namespace efileservice;

TEST(AccountRequest, BodiesAreJsonWithAbsentOptionalValuesAsNull) {
  AccountData d;
  d.firstName = QStringLiteral("Jo \"JJ\"");
  d.lastName = QStringLiteral("O'Neil");
  // A blank is a value, not an absence: it must come back as a blank, while the fields never set
  // here come back as null.
  d.company = QStringLiteral(" ");
  d.address1 = QStringLiteral("12 Oak St");
  d.city = QStringLiteral("Dayton");
  d.state = QStringLiteral("OH");
  d.zip = QStringLiteral("45402");
  d.phone = QStringLiteral("(937) 555-0100");
  d.email = QStringLiteral("jo@acme.test");
  const QJsonObject o = QJsonDocument::fromJson(CreateBody(QStringLiteral("g"), d, QStringLiteral("pass_1"))).object();
  // The count includes the members that are null, so an optional value left out of the body
  // altogether would fail here.
  EXPECT_EQ(o.size(), 14);
  EXPECT_EQ(o.value(QStringLiteral("firstName")).toString(), QStringLiteral("Jo \"JJ\""));
  EXPECT_EQ(o.value(QStringLiteral("lastName")).toString(), QStringLiteral("O'Neil"));
  EXPECT_EQ(o.value(QStringLiteral("companyName")).toString(), QStringLiteral(" "));
  // For a missing member value() gives undefined, for which isNull() is false; this therefore asks
  // for a null that is really written.
  for (const char *absent : {"addressLine2", "phoneExtension", "faxNumber"})
    EXPECT_TRUE(o.value(QLatin1String(absent)).isNull()) << absent;
  EXPECT_EQ(o.value(QStringLiteral("password")).toString(), QStringLiteral("pass_1"));
  // keys() returns the names sorted, capitals first, so this fixes which members there are and not
  // their order in the body.
  EXPECT_EQ(QJsonDocument::fromJson(RetrieveBody(QStringLiteral("g"), d.email, QStringLiteral("p"))).object().keys(),
            (QStringList{"InstallGuid", "email", "password"}));
  const QString guid = NewRequestGuid();
  // 32 hex digits and four hyphens make 36; a GUID in braces would be 38.
  EXPECT_EQ(guid.size(), 36);
  EXPECT_EQ(guid, guid.toLower());
  EXPECT_NE(guid, NewRequestGuid());
}

TEST(AccountRequest, RepliesAreReadByMember) {
  const QString id = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");
  struct Case {
    QByteArray reply;
    bool retrieved, created, invalidPassword;
  };
  // The flags stand in the order retrieved, created, invalid password. An account that was found
  // counts as created too, but a newly created one does not count as retrieved. Text that is not
  // JSON reads as a reply with no flag set.
  const std::vector<Case> cases{
      {EfileTestService::AccountFound(id), true, true, false},
      {EfileTestService::AccountNotFound(), false, false, false},
      {EfileTestService::InvalidPassword(QStringLiteral("https://s.test/reset")), false, false, true},
      {EfileTestService::AccountCreated(id), false, true, false},
      {EfileTestService::AccountNotCreated(QStringLiteral("E-mail in use")), false, false, false},
      // A created mark with a user id of zeros is no account; a user id in
      // GUID form decides by itself.
      {R"({"CreateOrRetrieveAccountResult":{"AccountCreated":true,"UserId":"00000000-1111"}})", false, false, false},
      {R"({"CreateOrRetrieveAccountResult":{"AccountCreated":false,"UserId":"12345678-abcd"}})", false, true, false},
      {"not json", false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reply.toStdString());
    const AccountReply r = ReadAccountReply(c.reply);
    EXPECT_EQ(Retrieved(r), c.retrieved);
    EXPECT_EQ(CreatedAccount(r), c.created);
    EXPECT_EQ(r.invalidPassword, c.invalidPassword);
  }
  // The link arrives with blanks around it and is held without them.
  EXPECT_EQ(ReadAccountReply(EfileTestService::InvalidPassword(QStringLiteral(" https://s.test/reset "))).resetLink,
            QStringLiteral("https://s.test/reset"));
  EXPECT_EQ(ReadAccountReply(EfileTestService::AccountNotCreated(QStringLiteral("E-mail in use"))).details,
            QStringLiteral("E-mail in use"));
}

class StoredAccountTest : public ServiceTest {};

TEST_F(StoredAccountTest, TheAccountIsStoredWithoutItsPasswordAndMarkedCreated) {
  AccountData d;
  d.firstName = QStringLiteral("Jo");
  d.lastName = QStringLiteral("O'Neil");
  d.email = QStringLiteral("jo@acme.test");
  d.state = QStringLiteral("OH");
  ASSERT_TRUE(SaveEfileAccount(d));
  // The second save must replace the row, not add to it: the count below stays 1.
  ASSERT_TRUE(SaveEfileAccount(d));
  EXPECT_EQ(count(QStringLiteral("EfileAccount")), 1);
  // The apostrophe is stored as a double quote and turned back on loading, so SQL that reads the
  // column directly sees O"Neil.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Efile_LASTNAME FROM EfileAccount")).toString(), QStringLiteral("O\"Neil"));
  // A null and an empty text compare equal here, so either passes for no password.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Efile_PASSWORD FROM EfileAccount")).toString(), QString());
  EXPECT_EQ(LoadEfileAccount()->lastName, QStringLiteral("O'Neil"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT AccountCreated FROM EfileAccount")).toString(), QStringLiteral("0"));
  // An empty user id is refused; the mark is set only together with an id, going from 0 to -1.
  EXPECT_FALSE(SetAccountCreated(QString()));
  ASSERT_TRUE(SetAccountCreated(QStringLiteral("1a2b3c4d-0000")));
  EXPECT_EQ(LoadAccountIds().userId, QStringLiteral("1a2b3c4d-0000"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT AccountCreated FROM EfileAccount")).toString(), QStringLiteral("-1"));
  ASSERT_TRUE(SavePartnerWebAddress(QStringLiteral("https://p.test/it's")));
  EXPECT_EQ(LoadAccountIds().partnerAddress, QStringLiteral("https://p.test/it's"));
}

TEST_F(StoredAccountTest, AnAccountRequestIsLoggedWithItsSecretsMasked) {
  const QString id = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountFound(id), 0});
  // The password is passed twice, within the body and by itself. The body reaches the service
  // unchanged, and the log gets the masked text.
  const AccountExchange ex =
      SendAccountRequest(RetrieveBody(QStringLiteral("g"), QStringLiteral("jo@acme.test"), QStringLiteral("Secret_99")),
                         QStringLiteral("Secret_99"));
  ASSERT_TRUE(ex.answered);
  EXPECT_EQ(ex.reply.userId, id);
  EXPECT_EQ(QJsonDocument::fromJson(service_->received()[0].body).object().value(QStringLiteral("password")).toString(),
            QStringLiteral("Secret_99"));
  const QString log = requestLog();
  EXPECT_TRUE(log.startsWith(QLatin1String("[CREATE ACCOUNT]\r\nDATE = ")));
  // Eight asterisks stand for a password of nine characters, so the mask does not give away its
  // length.
  EXPECT_TRUE(log.contains(QLatin1String(R"("password":"********")")));
  EXPECT_TRUE(log.contains(QString(90, QLatin1Char('=')) + QLatin1String("\r\n\r\n\r\n")));
  EXPECT_FALSE(log.contains(QLatin1String("Secret_99")));
  // Looking for the first eight characters alone also catches an id that was masked only in part.
  EXPECT_FALSE(log.contains(QLatin1String("1a2b3c4d")));

  // No answer: no entry, and the description comes back.
  setSetting("ServiceAddress", QStringLiteral("https://127.0.0.1:%1").arg(EfileTestService::ClosedPort()));
  const AccountExchange none = SendAccountRequest(RetrieveBody({}, {}, {}), {});
  EXPECT_FALSE(none.answered);
  EXPECT_TRUE(none.failure.contains(QLatin1String("Please check your internet connection"))) << none.failure.toStdString();
  // The whole log is compared with the earlier copy, so even a heading without an entry would
  // fail.
  EXPECT_EQ(requestLog(), log);

  // A refusal or a redirect came over a working link: no word of it.
  setSetting("ServiceAddress", service_->baseAddress());
  // The redirect is reported as a status like the refusal; it does not count as an answer.
  for (const int status : {403, 307}) {
    service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {status, "{}", 0});
    const AccountExchange refused = SendAccountRequest(RetrieveBody({}, {}, {}), {});
    EXPECT_FALSE(refused.answered);
    EXPECT_TRUE(refused.failure.startsWith(QStringLiteral("The e-file service answered %1").arg(status)))
        << refused.failure.toStdString();
    EXPECT_FALSE(refused.failure.contains(QLatin1String("internet connection"))) << refused.failure.toStdString();
  }
}

TEST_F(StoredAccountTest, TheLogIsEmptiedWhenLargeOrBeforeALargeRun) {
  struct Case {
    qint64 size;
    const char *caption;
    bool emptied;
  };
  // Both limits are exclusive: 2048000 bytes stay and one more empties the log, 200 payees keep it
  // and 201 empty it. Either reason is enough by itself, as the ten-byte log before 201 payees
  // shows, and an empty caption still leaves the size to decide.
  for (const Case &c : std::vector<Case>{{2048000, "75 payee(s) selected.", false},
                                         {2048001, "", true},
                                         {10, "201 payee(s) selected.", true},
                                         {10, "200 payee(s) selected.", false}}) {
    SCOPED_TRACE(c.size);
    QFile f(RequestLogPath());
    // Truncating gives each case a file of exactly its own size, whatever the case before left.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(c.size, 'x'));
    // Closing writes out what is buffered; until then the size on disk could fall short of c.size.
    f.close();
    TrimRequestLog(QLatin1String(c.caption));
    // QFileInfo gives 0 for a missing file too, so a log that is deleted passes as emptied.
    EXPECT_EQ(QFileInfo(RequestLogPath()).size(), c.emptied ? 0 : c.size);
  }
}

}  // namespace
