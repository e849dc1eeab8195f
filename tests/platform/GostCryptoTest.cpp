/*
 * Tests the GOST cryptography against the openssl command line: envelopes, signatures, certificate
 * details, the symmetric seal and the piecewise hash. ГОСТКлючиТеста makes key pairs and
 * certificates in a folder of its own, and what one side produces the other has to read, so an
 * error shared by our signing and verifying would still show. Passphrases and PINs come from a
 * ScriptedPrompter, whose answers must be queued before the call that asks for them. Two tests
 * depend on state that outlasts a call: a loaded engine stays in the process, so one runs itself
 * again as a child and the other orders its steps around it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/GostCrypto.h"
#include "platform/ProcessRunner.h"
#include "platform/ScriptedPrompter.h"
#include "support/GostKeys.h"
#include "support/QtPrinters.h"

namespace {
namespace gost_crypto_test {

// Holds what text handling would damage: a zero byte, a byte that is not valid UTF-8 and a CR LF
// ending. The explicit length 4 is needed, since the literal starts with the zero byte and would
// otherwise be taken as empty.
const QByteArray кДанные = QByteArray("Межевой план") + QByteArray("\0\1\2\xff", 4) + QByteArray(" данные\r\n");

// The third field is the PKCS#11 module, which a key kept in a file leaves empty.
ИсточникКлюча источник(const ГОСТКлючиТеста::Пара& пара) { return ИсточникКлюча{пара.ключ, пара.сертификат, {}}; }

// Leaves the signature behind as data.bin.sig, which the signature test afterwards prints with
// openssl. The certificates used here are self-signed, so each can serve as its own CA file.
bool opensslVerifies(ГОСТКлючиТеста& keys, const QByteArray& data, const QByteArray& signature,
                     const QString& certificate) {
    const QString in = keys.путь("data.bin"), sig = keys.путь("data.bin.sig");
    ГОСТКлючиТеста::write(in, data);
    ГОСТКлючиТеста::write(sig, signature);
    const ProcessResult result = ProcessRunner::run(
        QStringLiteral("openssl"), {"cms", "-engine", "gost", "-verify", "-binary", "-inform", "DER", "-in", sig,
                                    "-content", in, "-CAfile", certificate, "-out", keys.путь("verified.bin")});
    // The exit code alone does not show which content was verified, so the bytes openssl wrote out
    // are compared with the data too.
    return result.succeeded() && ГОСТКлючиТеста::read(keys.путь("verified.bin")) == data;
}

}  // namespace gost_crypto_test
}  // namespace

TEST(GostCrypto, EnvelopesOfBothCiphersAndKeySizesDecryptToTheSameBytes) {
    using namespace gost_crypto_test;
    ASSERT_TRUE(Криптография::гостДоступен()) << "libengine-gost-openssl is in scripts/deps";
    ГОСТКлючиТеста keys;
    // The name of the algorithm doubles as the name of the key files, which keeps the two pairs
    // apart in one folder.
    for (const QString algorithm : {"gost2012_256", "gost2012_512"}) {
        const auto пара = keys.создать(algorithm, algorithm, QStringLiteral("Иванов"));
        for (const QString cipher : {"-gost89", "-kuznyechik-ctr-acpkm"}) {
            SCOPED_TRACE((algorithm + u' ' + cipher).toStdString());
            // The envelope comes from the test's helper and not from the class under test, so
            // decrypting it is no mere round trip.
            const QByteArray envelope = keys.конверт(кДанные, пара.сертификат, cipher);
            ASSERT_FALSE(envelope.isEmpty());
            QString error;
            const std::optional<QByteArray> plain = Криптография::расшифроватьКонверт(envelope, источник(пара), &error);
            ASSERT_TRUE(plain) << error.toStdString();
            EXPECT_EQ(*plain, кДанные);
        }
    }
}

TEST(GostCrypto, AnotherRecipientOrGarbageIsRefusedWithAReason) {
    using namespace gost_crypto_test;
    ГОСТКлючиТеста keys;
    const auto мой = keys.создать("mine", "gost2012_256", "Иванов");
    const auto чужой = keys.создать("other", "gost2012_256", "Петров");
    const QByteArray envelope = keys.конверт(кДанные, чужой.сертификат, "-gost89");
    // Each case has its own reason, and the texts are matched as fragments, so the wording around
    // them may change.
    struct Case {
        const char* name;
        QByteArray message;
        ИсточникКлюча key;
        QString expected;
    } cases[] = {
        {"another recipient", envelope, источник(мой), "адресовано другому сертификату"},
        {"garbage", QByteArray(300, 'x'), источник(мой), "не является зашифрованным сообщением"},
        {"truncated", envelope.left(envelope.size() / 2), источник(мой), "не является зашифрованным сообщением"},
        {"missing key file", envelope, ИсточникКлюча{keys.путь("none.key"), мой.сертификат, {}}, "не найден"},
        {"key of another certificate", envelope, ИсточникКлюча{мой.ключ, чужой.сертификат, {}},
         "не соответствует сертификату"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(Криптография::расшифроватьКонверт(c.message, c.key, &error));
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
    }
}

TEST(GostCrypto, OurSignatureVerifiesWithOpensslAndTheReverse) {
    using namespace gost_crypto_test;
    ГОСТКлючиТеста keys;
    for (const QString algorithm : {"gost2012_256", "gost2012_512"}) {
        SCOPED_TRACE(algorithm.toStdString());
        const auto пара = keys.создать(algorithm, algorithm, QStringLiteral("Сидоров"));
        // A CMS signing time has whole seconds, so a signature made at 12:00:00.700 reads 12:00:00
        // and would seem older than an exact start. Two seconds of slack on both sides absorb
        // that.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
        QString error;
        const std::optional<QByteArray> signature = Криптография::подписать(кДанные, источник(пара), &error);
        ASSERT_TRUE(signature) << error.toStdString();
        // Has to run before the printing below, which reads the signature file this call writes.
        EXPECT_TRUE(opensslVerifies(keys, кДанные, *signature, пара.сертификат));
        // The digest is GOST R 34.11-2012 of the key's size.
        const auto printed = ГОСТКлючиТеста::openssl({"cms", "-engine", "gost", "-cmsout", "-print", "-inform", "DER",
                                                    "-in", keys.путь("data.bin.sig")});
        ASSERT_TRUE(printed);
        EXPECT_TRUE(printed->contains(algorithm.endsWith("512") ? "algorithm: GOST R 34.11-2012 with 512 bit hash"
                                                                : "algorithm: GOST R 34.11-2012 with 256 bit hash"));

        const ИтогПроверкиПодписи ours = Криптография::проверитьПодпись(кДанные, *signature, пара.сертификат);
        EXPECT_TRUE(ours.верна) << ours.ошибка.toStdString();
        EXPECT_TRUE(ours.подписант.contains(QStringLiteral("CN=Сидоров"))) << ours.подписант.toStdString();
        EXPECT_GE(ours.время, before);
        EXPECT_LE(ours.время, QDateTime::currentDateTimeUtc().addSecs(2));

        // openssl's own signature verifies with ours.
        const QString in = keys.путь("theirs.bin"), sig = keys.путь("theirs.sig");
        ГОСТКлючиТеста::write(in, кДанные);
        ASSERT_TRUE(ГОСТКлючиТеста::openssl({"cms", "-engine", "gost", "-sign", "-binary", "-outform", "DER", "-in", in,
                                           "-signer", пара.сертификат, "-inkey", пара.ключ, "-out", sig}));
        // No certificate is passed, so this asks whether the signature fits the data, without
        // tying it to a given certificate as the check of our own signature above does.
        const ИтогПроверкиПодписи theirs = Криптография::проверитьПодпись(кДанные, ГОСТКлючиТеста::read(sig));
        EXPECT_TRUE(theirs.верна) << theirs.ошибка.toStdString();

        // One changed byte of the data, or of the signature, fails.
        QByteArray changed = кДанные;
        // Byte 3 is the second half of the letter "е" (D0 B5); flipping its lowest bit gives D0
        // B4, a "д". The data stays valid text of the same length, so the digest has to notice.
        changed[3] = char(changed[3] ^ 1);
        EXPECT_FALSE(Криптография::проверитьПодпись(changed, *signature).верна);
        QByteArray broken = *signature;
        // The signature value stands near the end of a CMS signer's record, so a byte counted from
        // the end aims at it and not at the headers in front.
        broken[broken.size() - 5] = char(broken[broken.size() - 5] ^ 1);
        const ИтогПроверкиПодписи bad = Криптография::проверитьПодпись(кДанные, broken);
        EXPECT_FALSE(bad.верна);
        EXPECT_FALSE(bad.ошибка.isEmpty());
    }
}

TEST(GostCrypto, ASignatureFromAnUntrustedCertificateFailsTheTrustCheck) {
    using namespace gost_crypto_test;
    ГОСТКлючиТеста keys;
    const auto пара = keys.создать("signer", "gost2012_256", "Иванов");
    const auto другой = keys.создать("other", "gost2012_256", "Петров");
    const auto signature = Криптография::подписать(кДанные, источник(пара), nullptr);
    ASSERT_TRUE(signature);
    // The same signature is checked twice and just the certificate differs, so the refusal cannot
    // come from the data or the signature. The two pairs differ in name and key, not in algorithm.
    EXPECT_FALSE(Криптография::проверитьПодпись(кДанные, *signature, другой.сертификат).верна);
    EXPECT_TRUE(Криптография::проверитьПодпись(кДанные, *signature, пара.сертификат).верна);
}

TEST(GostCrypto, EncryptedKeysAskTheirPassphraseAtEachUse) {
    using namespace gost_crypto_test;
    ГОСТКлючиТеста keys;
    const auto пара = keys.создать("plain", "gost2012_256", "Иванов");
    const QString pem = keys.путь("enc.pem"), der = keys.путь("enc.der"), p12 = keys.путь("bundle.p12");
    ASSERT_TRUE(ГОСТКлючиТеста::openssl({"pkcs8", "-engine", "gost", "-topk8", "-v2", "aes-256-cbc", "-in", пара.ключ,
                                       "-passout", "pass:тайна 1", "-out", pem}));
    ASSERT_TRUE(ГОСТКлючиТеста::openssl({"pkcs8", "-engine", "gost", "-topk8", "-v2", "aes-256-cbc", "-in", пара.ключ,
                                       "-passout", "pass:тайна 1", "-outform", "DER", "-out", der}));
    ASSERT_TRUE(ГОСТКлючиТеста::openssl({"pkcs12", "-engine", "gost", "-export", "-inkey", пара.ключ, "-in",
                                       пара.сертификат, "-passout", "pass:тайна 1", "-out", p12}));
    // A PKCS#12 bundle carries its certificate along with the key, so its certificate field stays
    // empty, while the PEM and DER keys need the separate file.
    const ИсточникКлюча sources[] = {{pem, пара.сертификат, {}}, {der, пара.сертификат, {}}, {p12, {}, {}}};
    for (const ИсточникКлюча& source : sources) {
        SCOPED_TRACE(source.ключ.toStdString());
        // A fresh prompter for each source starts the count of shown prompts at zero, which the
        // checks on 1 and 3 below rely on.
        ScriptedPrompter prompter;
        prompter.type(QStringLiteral("тайна 1"));
        QString error;
        const auto signature = Криптография::подписать(кДанные, source, &error);
        ASSERT_TRUE(signature) << error.toStdString();
        EXPECT_TRUE(Криптография::проверитьПодпись(кДанные, *signature).верна);
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_TRUE(prompter.shown().front().text.startsWith(QStringLiteral("Введите пароль ключа")));

        // The right passphrase has just worked for this very key. That a wrong one now fails shows
        // that the earlier answer was not remembered.
        prompter.type(QStringLiteral("неверный"));
        EXPECT_FALSE(Криптография::подписать(кДанные, source, &error));
        // In the user's words, without OpenSSL's own error strings.
        EXPECT_EQ(error, QStringLiteral("Неверный пароль ключа %1.").arg(source.ключ));

        // An empty optional is a prompt the user dismissed, and it has a message different from
        // that of a wrong passphrase.
        prompter.type(std::nullopt);
        EXPECT_FALSE(Криптография::подписать(кДанные, source, &error));
        EXPECT_EQ(error, QStringLiteral("Пароль ключа не введен."));
        // Three signings, three prompts: a wrong passphrase ends the call and does not ask again.
        EXPECT_EQ(prompter.shown().size(), 3);
    }
    // The prompters of the loop are gone by now, and reading the certificate out of the encrypted
    // bundle needs the passphrase as well.
    ScriptedPrompter prompter;
    prompter.type(QStringLiteral("тайна 1"));
    const auto сведения = Криптография::сведения(p12, nullptr);
    ASSERT_TRUE(сведения);
    EXPECT_TRUE(сведения->субъект.contains(QStringLiteral("CN=Иванов")));
}

TEST(GostCrypto, CertificateDetailsNameSubjectIssuerSerialAndValidity) {
    ГОСТКлючиТеста keys;
    const auto пара = keys.создать("c", "gost2012_512", "Кузнецова Анна");
    QString error;
    const auto с = Криптография::сведения(пара.сертификат, &error);
    ASSERT_TRUE(с) << error.toStdString();
    EXPECT_EQ(с->субъект, QStringLiteral("O=Проверка,CN=Кузнецова Анна"));
    // The helper's certificates are self-signed, so issuer and subject must agree.
    EXPECT_EQ(с->издатель, с->субъект);
    const auto serial = ГОСТКлючиТеста::openssl({"x509", "-noout", "-serial", "-in", пара.сертификат});
    ASSERT_TRUE(serial);
    // openssl prints the number after "serial=" and ends the line, hence the prefix and the
    // trimming. Digits, letter case and leading zeros must all agree with its form.
    EXPECT_EQ(QStringLiteral("serial=") + с->серийныйНомер, QString::fromLatin1(serial->trimmed()));
    EXPECT_LE(с->действуетС, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(с->действуетС.daysTo(с->действуетПо), 30);

    EXPECT_FALSE(Криптография::сведения(keys.путь("none.crt"), &error));
    ГОСТКлючиТеста::write(keys.путь("junk.crt"), "not a certificate");
    EXPECT_FALSE(Криптография::сведения(keys.путь("junk.crt"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Файл не содержит сертификата"))) << error.toStdString();
}

TEST(GostCrypto, TheSealOpensOnlyWithItsKeyAndUnchanged) {
    const QByteArray key = Криптография::случайныйКлюч(), other = Криптография::случайныйКлюч();
    ASSERT_EQ(key.size(), 32);
    EXPECT_NE(key, other);
    const QByteArray plain = QByteArrayLiteral("<root/>");
    const QByteArray sealed = Криптография::запечатать(plain, key);
    EXPECT_FALSE(sealed.contains(plain));
    EXPECT_NE(sealed, Криптография::запечатать(plain, key)) << "every seal has its own nonce";
    EXPECT_EQ(Криптография::вскрыть(sealed, key), plain);
    // An empty optional never equals a QByteArray, so this demands that sealed emptiness opens as
    // an empty value and is not mistaken for a failure.
    EXPECT_EQ(Криптография::вскрыть(Криптография::запечатать({}, key), key), QByteArray());
    QByteArray changed = sealed;
    // Seven plain bytes and 32 of overhead make 39, so the flipped byte is at index 19, well
    // inside the seal.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x40);
    for (const QByteArray& bad : {changed, sealed.left(sealed.size() - 1), QByteArray(), QByteArray(100, 'z')})
        EXPECT_FALSE(Криптография::вскрыть(bad, key));
    EXPECT_FALSE(Криптография::вскрыть(sealed, other));
    // A key of half the length is refused outright, neither padded nor used as a key for a shorter
    // cipher.
    EXPECT_FALSE(Криптография::вскрыть(sealed, key.left(16)));
}

// Sealing and opening in the bytes' own buffer make and read the very seal of the copying
// forms, at every length around the cipher's block; anything else does not open.
TEST(GostCrypto, TheSealInPlaceIsTheSameSeal) {
    const QByteArray key = Криптография::случайныйКлюч(), other = Криптография::случайныйКлюч();
    // 15, 16 and 17 lie around the 16-byte AES block; 0 has no ciphertext at all, and the two
    // large sizes end in an incomplete block.
    for (const int size : {0, 1, 15, 16, 17, 4095, 100001}) {
        SCOPED_TRACE(size);
        QByteArray plain(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            plain[i] = char((i * 131 + 7) & 0xff);
        QByteArray inPlace = plain;
        ASSERT_TRUE(Криптография::запечататьНаМесте(inPlace, key));
        // The mark, the nonce and the tag together add 32 bytes at any length, so 4095 bytes
        // become 4127.
        EXPECT_EQ(inPlace.size(), size + 32);
        EXPECT_TRUE(Криптография::запечатано(inPlace));
        // The forms are crossed on purpose: what was sealed in place is opened by the copying
        // form, and just below the other way round.
        EXPECT_EQ(Криптография::вскрыть(inPlace, key), plain);
        QByteArray opened = Криптография::запечатать(plain, key);
        ASSERT_TRUE(Криптография::вскрытьНаМесте(opened, key));
        EXPECT_EQ(opened, plain);
        const QByteArray sealed = Криптография::запечатать(plain, key);
        QByteArray changed = sealed;
        // The place moves with the size. With no data it is the last byte, index 31 of 32, in the
        // tag; with 100001 bytes it is index 50032 of 100033, in the middle of the ciphertext.
        changed[changed.size() - 1 - size / 2] = char(changed[changed.size() - 1 - size / 2] ^ 0x01);
        // The loop takes copies, not references, because opening in place needs a buffer it may
        // write to. Dropping the first byte damages the mark and shifts all that follows.
        for (QByteArray bad : {changed, sealed.left(sealed.size() - 1), sealed.mid(1)})
            EXPECT_FALSE(Криптография::вскрытьНаМесте(bad, key));
        QByteArray anotherKey = sealed;
        EXPECT_FALSE(Криптография::вскрытьНаМесте(anotherKey, other));
        QByteArray shortKey = sealed;
        EXPECT_FALSE(Криптография::вскрытьНаМесте(shortKey, key.left(16)));
    }
    // A seal made apart from this program (AES-256-GCM, the mark its associated data, the nonce
    // after the mark, the tag last) opens both ways: the files of earlier versions stay readable.
    QByteArray fixedKey(32, Qt::Uninitialized);
    for (int i = 0; i < 32; ++i)
        fixedKey[i] = char(i);
    // A round trip would still pass if sealing and opening changed their layout together. These
    // fixed bytes would not, so a failure here means that existing sealed files no longer open.
    const QByteArray made = QByteArray::fromHex(
        "54534c316465666768696a6b6c6d6e6f7469b1090dc926ff4a0a62caf5b5f52df912b6da36bd785d774e7cf32b1375f5ba9f2db26e3da567"
        "317a0d776fc7b76028db8974113338");
    const QByteArray madePlain = QStringLiteral("<root path=\"/Планы/План.vmr\"/>").toUtf8();
    EXPECT_EQ(Криптография::вскрыть(made, fixedKey), madePlain);
    QByteArray madeInPlace = made;
    ASSERT_TRUE(Криптография::вскрытьНаМесте(madeInPlace, fixedKey));
    EXPECT_EQ(madeInPlace, madePlain);
    // Bytes that are no seal at all are left as they were.
    QByteArray text = QByteArrayLiteral("<root/>");
    EXPECT_FALSE(Криптография::вскрытьНаМесте(text, key));
    EXPECT_EQ(text, "<root/>");
    QByteArray nothing;
    // Empty data can be sealed, as the size 0 above shows, so this refusal comes from the key
    // being one byte short.
    EXPECT_FALSE(Криптография::запечататьНаМесте(nothing, key.left(31)));
}

TEST(GostCrypto, TheHashOfPiecesIsTheHashOfTheWhole) {
    const QByteArray whole = gost_crypto_test::кДанные.repeated(5000);
    ХешSha256 hash;
    // Pieces grow as 1, 4, 13, 40, 121, 364, 1093, 3280 and then wrap to 1650, so they start and
    // end at many offsets within the hash's 64-byte blocks. The added 1 keeps a piece from being
    // empty, and `at` must advance before `piece` changes.
    for (qsizetype at = 0, piece = 1; at < whole.size(); at += piece, piece = piece * 3 % 8191 + 1)
        hash.добавить(whole.constData() + at, size_t(std::min(piece, whole.size() - at)));
    EXPECT_EQ(hash.итог(), QCryptographicHash::hash(whole, QCryptographicHash::Sha256));
    // It starts anew after its result.
    EXPECT_EQ(hash.итог(), QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256));
    hash.добавить("abc", 3);
    // The well-known SHA-256 of "abc", a check that does not lean on Qt's own hash.
    EXPECT_EQ(hash.итог().toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Without the GOST engine (OpenSSL looks for engines in an empty folder) every GOST operation
// stops with the message naming the package; the seal still works. Runs in a child process,
// since an engine once loaded stays loaded.
TEST(GostCrypto, WithoutTheEngineEveryGostOperationStopsWithTheMessage) {
    // The same test is parent and child, told apart by this variable. The child returns at the end
    // of the branch, or it would start a child of its own.
    if (qEnvironmentVariableIsSet("TESSERA_GOST_CHILD")) {
        QString error;
        EXPECT_FALSE(Криптография::гостДоступен(&error));
        EXPECT_EQ(error, НетМодуляГОСТ);
        // The path names a file in an empty folder. If the key were looked up before the engine,
        // the message would be about the file instead.
        const ИсточникКлюча key{qEnvironmentVariable("TESSERA_GOST_CHILD"), {}, {}};
        // Cleared before each call, so that the message of the previous one cannot satisfy the
        // next check.
        error.clear();
        EXPECT_FALSE(Криптография::подписать("x", key, &error));
        EXPECT_EQ(error, НетМодуляГОСТ);
        error.clear();
        EXPECT_FALSE(Криптография::расшифроватьКонверт("x", key, &error));
        EXPECT_EQ(error, НетМодуляГОСТ);
        EXPECT_EQ(Криптография::проверитьПодпись("x", "y").ошибка, НетМодуляГОСТ);
        const QByteArray k = Криптография::случайныйКлюч();
        EXPECT_EQ(Криптография::вскрыть(Криптография::запечатать("seal", k), k), QByteArray("seal"));
        return;
    }
    QTemporaryDir empty;
    ProcessRunner::Options options;
    options.environment = {{"OPENSSL_ENGINES", empty.path()}, {"TESSERA_GOST_CHILD", empty.path() + "/a.key"}};
    const ProcessResult child = ProcessRunner::run(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=GostCrypto.WithoutTheEngineEveryGostOperationStopsWithTheMessage"}, options);
    EXPECT_TRUE(child.succeeded()) << child.output.toStdString();
    // A filter that matches no test can also end with success, so the output must show that one
    // test really ran and passed. Renaming this test means changing the filter as well.
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
}

// A key on a token (SoftHSM2 under a configuration of the test's own), named by its PKCS#11
// URI, the PIN asked at each use. SoftHSM2 refuses GOST R 34.10-2012 keys, so the token holds
// an EC key; signing goes the same way for either.
TEST(GostCrypto, AKeyOnATokenSignsWithItsPin) {
    using namespace gost_crypto_test;
    const QString module = QStringLiteral("/usr/lib/softhsm/libsofthsm2.so");
    if (!QFile::exists(module) || QStandardPaths::findExecutable("softhsm2-util").isEmpty())
        GTEST_SKIP() << "softhsm2 (scripts/deps) is not installed";
    ГОСТКлючиТеста keys;
    QDir().mkpath(keys.путь("tokens"));
    ГОСТКлючиТеста::write(keys.путь("softhsm2.conf"),
                         ("directories.tokendir = " + keys.путь("tokens") + "\nobjectstore.backend = file\n").toUtf8());
    // Set before the utility runs and before the module is loaded, since both find the token
    // folder through this configuration.
    qputenv("SOFTHSM2_CONF", keys.путь("softhsm2.conf").toUtf8());
    const auto util = [](const QStringList& arguments) {
        return ProcessRunner::run(QStringLiteral("softhsm2-util"), arguments);
    };
    ASSERT_TRUE(util({"--init-token", "--free", "--label", "тест", "--pin", "1234", "--so-pin", "5678"}).succeeded());
    const QString key = keys.путь("ec.key"), certificate = keys.путь("ec.crt");
    ASSERT_TRUE(ГОСТКлючиТеста::openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", key}));
    ASSERT_TRUE(ГОСТКлючиТеста::openssl({"req", "-x509", "-new", "-key", key, "-subj", "/CN=Токен", "-utf8", "-out", certificate}));
    ASSERT_TRUE(util({"--import", key, "--token", "тест", "--label", "key", "--id", "01", "--pin", "1234"}).succeeded());
    const auto gost = keys.создать("gost", "gost2012_256", "ГОСТ");
    // Holds the reason for using an EC key. Should SoftHSM2 begin to take GOST keys, this fails
    // and tells that the test can use one.
    EXPECT_FALSE(util({"--import", gost.ключ, "--token", "тест", "--label", "gost", "--id", "02", "--pin", "1234"}).succeeded())
        << "SoftHSM2 takes no GOST keys";

    // The token part is the label "тест" in percent-encoded UTF-8, as PKCS#11 URIs require; it
    // must match the label given when the token was initialized.
    const ИсточникКлюча token{QStringLiteral("pkcs11:token=%D1%82%D0%B5%D1%81%D1%82;object=key;type=private"),
                              certificate, module};
    ScriptedPrompter prompter;
    QString error;
    // A module that is not there (tried first: the engine keeps the module it has loaded).
    prompter.type(QStringLiteral("1234"));
    EXPECT_FALSE(Криптография::подписать(кДанные, {token.ключ, certificate, keys.путь("nomodule.so")}, &error));
    EXPECT_FALSE(error.isEmpty());
    // Drops what the failed attempt left behind, so the list of texts checked below holds the one
    // prompt of the signing that follows.
    prompter.clear();
    prompter.type(QStringLiteral("1234"));
    const auto signature = Криптография::подписать(кДанные, token, &error);
    ASSERT_TRUE(signature) << error.toStdString();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Введите PIN-код токена:")});
    EXPECT_TRUE(opensslVerifies(keys, кДанные, *signature, certificate));
    const ИтогПроверкиПодписи ours = Криптография::проверитьПодпись(кДанные, *signature, certificate);
    EXPECT_TRUE(ours.верна) << ours.ошибка.toStdString();
    EXPECT_EQ(ours.подписант, QStringLiteral("CN=Токен"));

    struct Case {
        const char* name;
        ИсточникКлюча key;
        std::optional<QString> pin;
        QString expected;
    } cases[] = {
        {"wrong PIN", token, QStringLiteral("0000"), "Ключ на токене не найден или PIN-код неверен"},
        {"no PIN", token, std::nullopt, "PIN-код токена не введен."},
        {"absent token", {QStringLiteral("pkcs11:token=nothere;object=key;type=private"), certificate, module},
         QStringLiteral("1234"), "Ключ на токене не найден или PIN-код неверен"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.type(c.pin);
        error.clear();
        EXPECT_FALSE(Криптография::подписать(кДанные, c.key, &error));
        EXPECT_TRUE(error.startsWith(c.expected)) << error.toStdString();
    }
    // The right PIN after the wrong ones signs again: each use logs in afresh.
    prompter.type(QStringLiteral("1234"));
    const auto again = Криптография::подписать(кДанные, token, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_TRUE(opensslVerifies(keys, кДанные, *again, certificate));
}
