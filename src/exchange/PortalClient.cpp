/*
 * Carries packages and information requests to the portal over HTTPS and reads its XML answers.
 * Each call builds its request from the settings it is given and runs it; an answer that is not a
 * success is put into words by `причина`, while a successful body goes to one of the two parsers,
 * which may still refuse it. Either way the caller gets an ИтогПортала, whose value is left empty
 * on failure. The client itself keeps nothing between calls.
 */
#include <QUrl>

#include <pugixml.hpp>

#include "exchange/PortalClient.h"

#include "platform/FailureText.h"
#include "platform/HttpClient.h"

namespace {

QString текст(const pugi::xml_node& узел, const char* имя) {
    return QString::fromUtf8(узел.child(имя).text().get()).trimmed();
}

// The first element of the name anywhere in the document.
pugi::xml_node первый(const pugi::xml_document& документ, const char* имя) {
    // The name goes into the XPath expression as it is, so it must be a plain element name.
    // Without a match the node is null, and its text reads as empty.
    return документ.select_node((QByteArray("//") + имя).constData()).node();
}

const QString НетОтвета = QStringLiteral("Ответ портала Росреестра не распознан: ");

// Adds a "/" only when the base has none at its end, so "…/api" and "…/api/" lead to the same
// place. `путь` is not encoded here; variable parts must have gone through `часть`.
QString адресНа(const QString& основа, const QString& путь) {
    QString a = основа.trimmed();
    if (!a.endsWith(u'/'))
        a += u'/';
    return a + путь;
}

// Encodes "/" as well, so a number like "12/7" becomes "12%2F7" and stays one segment of the path.
QString часть(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

// Where the call went, and the field that sets it: said with a failure of the connection.
QString гдеПортал(const QString& адрес) {
    return QStringLiteral(" по адресу \"%1\" (адрес портала задает поле «Портал Росреестра» закладки «Отправка» "
                          "окна «Настройки»)")
        .arg(адрес.trimmed());
}

// The user's words for a call to `адрес` that did not give a 2xx answer: what failed and where
// first, libcurl's own words after them.
QString причина(const ОтветHttps& ответ, int таймаут, const QString& адрес) {
    switch (ответ.вид) {
    // An answer did arrive, but not a successful one, as callers come here only after успешно()
    // was false. Its body need not be XML: without a readable "error" element the message ends
    // after the code.
    case ОтветHttps::Вид::Ответ: {
        pugi::xml_document документ;
        QString сказано;
        if (документ.load_buffer(ответ.тело.constData(), size_t(ответ.тело.size())))
            сказано = QString::fromUtf8(первый(документ, "error").text().get()).trimmed();
        // The code is filled in before the portal's text is joined on, so a "%1" in that text
        // stays as it is. The text is cut to 300 characters.
        return QStringLiteral("Портал Росреестра ответил ошибкой %1").arg(ответ.код) +
               (сказано.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + сказано.left(300));
    }
    case ОтветHttps::Вид::НеHttps:
        return QStringLiteral("Адрес портала Росреестра должен начинаться с \"https://\" и не содержать логина.");
    case ОтветHttps::Вид::НетСоединения:
        return СПодробностями(QStringLiteral("Не удалось соединиться с порталом Росреестра") + гдеПортал(адрес),
                              ответ.подробности);
    case ОтветHttps::Вид::Сертификат:
        return СПодробностями(QStringLiteral("Сертификат портала Росреестра не прошел проверку (не доверен или выдан "
                                             "другому адресу); данные не отправлены. Адрес: \"%1\"")
                                  .arg(адрес.trimmed()),
                              ответ.подробности);
    case ОтветHttps::Вид::Таймаут:
        return QStringLiteral("Портал Росреестра не ответил за %1 сек. (таймаут для портала Росреестра).").arg(таймаут);
    case ОтветHttps::Вид::СлишкомБольшой:
        return QStringLiteral("Ответ портала Росреестра слишком велик и не принят.");
    // Has no words of its own and leaves the switch for the general message below.
    case ОтветHttps::Вид::Сбой:
        break;
    }
    return СПодробностями(QStringLiteral("Ошибка обмена с порталом Росреестра") + гдеПортал(адрес), ответ.подробности);
}

// The part common to all calls. The method is not set here: the sends set POST, and the reads keep
// the default of ЗапросHttps.
ЗапросHttps запросК(const QString& адрес, const НастройкиПортала& н) {
    ЗапросHttps з;
    з.адрес = адрес;
    з.учетнаяЗапись = н.логин;
    з.пароль = н.пароль;
    // Zero or a negative setting gives 150 seconds. Callers pass this field, not the setting, to
    // `причина`, so the message names the time really used.
    з.таймаутСекунд = н.таймаут > 0 ? н.таймаут : 150;
    з.файлСертификатов = н.файлСертификатов;
    з.предел = КлиентПорталаHttps::НаибольшийОтвет;
    з.заголовки.append(std::pair<QByteArray, QByteArray>("Accept", "application/xml"));
    return з;
}

// Shared by both sends and the state query, since all three are answered with a "package" element.
ИтогПортала<СостояниеНаПортале> состояниеОтвета(const ЗапросHttps& з) {
    const ОтветHttps ответ = ВыполнитьЗапросHttps(з);
    if (!ответ.успешно())
        return {false, причина(ответ, з.таймаутСекунд, з.адрес), {}};
    return РазобратьСостояние(ответ.тело);
}

}  // namespace

template <>
КлиентПортала& Service<КлиентПортала>::fallback() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static КлиентПорталаHttps https;
    return https;
}

ИтогПортала<СостояниеНаПортале> РазобратьСостояние(const QByteArray& ответ) {
    pugi::xml_document документ;
    if (!документ.load_buffer(ответ.constData(), size_t(ответ.size())))
        return {false, НетОтвета + QStringLiteral("это не XML."), {}};
    // Has to be the root element, unlike the names that `первый` finds at any depth.
    const pugi::xml_node пакет = документ.child("package");
    if (!пакет)
        return {false, НетОтвета + QStringLiteral("нет элемента \"package\"."), {}};
    СостояниеНаПортале с;
    с.num = текст(пакет, "num");
    с.status = текст(пакет, "status");
    с.statuscode = текст(пакет, "statuscode");
    с.textst = текст(пакет, "textst");
    с.typereq = текст(пакет, "typereq");
    с.date = текст(пакет, "date");
    // Only these two are required; the other fields may come back empty, and the status letter is
    // not compared with the known ones.
    if (с.num.isEmpty() || с.status.isEmpty())
        return {false, НетОтвета + QStringLiteral("нет номера заявки (\"num\") или состояния (\"status\")."), {}};
    // The leading dot keeps the search inside "package", at any depth. One document without an id
    // refuses the whole answer, while no documents at all is a success with an empty list.
    for (const pugi::xpath_node& d : пакет.select_nodes(".//document")) {
        const QString id = QString::fromUtf8(d.node().attribute("id").value()).trimmed();
        if (id.isEmpty())
            return {false, НетОтвета + QStringLiteral("у документа нет идентификатора (\"id\")."), {}};
        с.документы.append(id);
    }
    return {true, {}, с};
}

ИтогПортала<ДокументПортала> РазобратьДокумент(const QByteArray& ответ) {
    pugi::xml_document документ;
    if (!документ.load_buffer(ответ.constData(), size_t(ответ.size())))
        return {false, НетОтвета + QStringLiteral("полученный документ не в формате XML."), {}};
    ДокументПортала д;
    д.ответ = ответ;
    д.имяФайла = QString::fromUtf8(первый(документ, "file").text().get()).trimmed();
    // Kept untrimmed and still in base64: this parser only makes sure that it is not blank and
    // does not decode it.
    д.binary = QString::fromUtf8(первый(документ, "binary").text().get());
    if (д.имяФайла.isEmpty() || д.binary.trimmed().isEmpty())
        return {false, НетОтвета + QStringLiteral("в полученном документе нет имени файла (\"file\") или данных "
                                                  "(\"binary\")."),
                {}};
    return {true, {}, д};
}

ИтогПортала<СостояниеНаПортале> КлиентПорталаHttps::отправитьПакет(const QString& имяФайла, const QByteArray& zip,
                                                                  const НастройкиПортала& н) {
    ЗапросHttps з = запросК(адресНа(н.адрес, QStringLiteral("packages")), н);
    з.метод = "POST";
    з.тело = zip;
    з.типТела = "application/zip";
    // Header values have to be plain ASCII, so they are percent-encoded: "План.zip" travels as
    // "%D0%9F%D0%BB%D0%B0%D0%BD.zip", and the receiver has to decode it.
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-File-Name", QUrl::toPercentEncoding(имяФайла)));
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-Region", QUrl::toPercentEncoding(н.регион)));
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-OKATO", QUrl::toPercentEncoding(н.окато)));
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-Certificate", QUrl::toPercentEncoding(н.сертификат)));
    return состояниеОтвета(з);
}

ИтогПортала<СостояниеНаПортале> КлиентПорталаHttps::отправитьЗапрос(const QString& вид, const QByteArray& xml,
                                                                   const НастройкиПортала& н) {
    ЗапросHttps з = запросК(адресНа(н.адрес, QStringLiteral("requests")), н);
    з.метод = "POST";
    з.тело = xml;
    з.типТела = "application/xml";
    // The kind goes in a header beside the XML body; no file name is sent, unlike with a package.
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-Kind", QUrl::toPercentEncoding(вид)));
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-Region", QUrl::toPercentEncoding(н.регион)));
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-OKATO", QUrl::toPercentEncoding(н.окато)));
    з.заголовки.append(std::pair<QByteArray, QByteArray>("X-Tessera-Certificate", QUrl::toPercentEncoding(н.сертификат)));
    return состояниеОтвета(з);
}

ИтогПортала<СостояниеНаПортале> КлиентПорталаHttps::состояние(const QString& num, const НастройкиПортала& н) {
    return состояниеОтвета(запросК(адресНа(н.адрес, QStringLiteral("packages/") + часть(num)), н));
}

ИтогПортала<ДокументПортала> КлиентПорталаHttps::документ(const QString& num, const QString& id,
                                                         const НастройкиПортала& н) {
    const ЗапросHttps з =
        запросК(адресНа(н.адрес, QStringLiteral("packages/%1/documents/%2").arg(часть(num), часть(id))), н);
    const ОтветHttps ответ = ВыполнитьЗапросHttps(з);
    if (!ответ.успешно())
        return {false, причина(ответ, з.таймаутСекунд, з.адрес), {}};
    return РазобратьДокумент(ответ.тело);
}
