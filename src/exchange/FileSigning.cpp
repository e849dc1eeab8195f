#include "exchange/FileSigning.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "platform/FileChooser.h"
#include "platform/KeySettings.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

const QString ФильтрПодписи = QStringLiteral("Все файлы (*.*)|*.*|Подпись|*.sig");

void вПротокол(const QString& text) {
    int mode = 1;
    ЗаписатьПротокол(false, text, ПротоколГотовоеСообщение, ПротоколОшибка, false, false, QString(), false, true, mode);
}

}  // namespace

bool ПодписатьФайл(const QString& path, const ИсточникКлюча& key, QString* error) {
    if (!Криптография::гостДоступен(error))
        return false;
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Файл \"%1\" не найден.").arg(path);
        return false;
    }
    const std::optional<QByteArray> data = TextFile::readBytes(path, error);
    if (!data)
        return false;
    const std::optional<QByteArray> signature = Криптография::подписать(*data, key, error);
    return signature && TextFile::writeBytes(path + QStringLiteral(".sig"), *signature, error);
}

bool ПодписатьФайлыПлана(int mode, const QString& path, const ЗначениеПоляПлана& значение) {
    QString file = path.trimmed();
    if (mode == 3 || mode == 4 || mode == 6) {
        statusSink().showStatus(QStringLiteral("Подпись приложенных файлов пока недоступна: нет списка файлов пакета."));
        return false;
    }
    if (file.isEmpty() && mode == 0) {
        int filterIndex = 1;
        const std::optional<QString> chosen =
            fileChooser().openFileWithFilter(QStringLiteral("Выберите файл для подписи"), ПапкаПрограммы(), QString(),
                                             filterFromWindowsForm(ФильтрПодписи), filterIndex);
        if (!chosen) {
            statusSink().showStatus(QStringLiteral("Файл не выбран."));
            return false;
        }
        file = chosen->trimmed();
    } else if (file.isEmpty()) {
        const QString key = mode == 1 ? QStringLiteral("XMLПутьКФайлу")
                            : mode == 2 ? QStringLiteral("XMLПутьКФайлуЗаявления")
                                        : QStringLiteral("XMLПутьКФайлуКПТ");
        file = значение ? значение(key).trimmed() : QString();
        if (file.isEmpty()) {
            prompter().message(mode == 1   ? QStringLiteral("XML-файл межевого плана не сформирован.")
                               : mode == 2 ? QStringLiteral("XML-файл заявления не сформирован.")
                                           : QStringLiteral("XML-файл схемы ЗУ на КПТ не сформирован."),
                               MessageButtons::Ok, MessageIcon::Warning);
            return false;
        }
    }
    int protocol = 1;
    ЗаписатьПротокол(true, QString(), 0, 0, false, false, QString(), false, true, protocol);
    QString error;
    if (!ПодписатьФайл(file, НастройкиКлюча::прочитать(), &error)) {
        вПротокол(QStringLiteral("Файл \"%1\" не подписан: %2").arg(file, error));
        prompter().message(QStringLiteral("Файл \"%1\" не подписан: %2").arg(file, error), MessageButtons::Ok,
                           MessageIcon::Critical);
        return false;
    }
    prompter().message(QStringLiteral("Файл \"%1\" подписан. Подпись сохранена в файле \"%1.sig\".").arg(file),
                       MessageButtons::Ok, MessageIcon::Information);
    return true;
}

void ПроверитьПодписьФайла() {
    int filterIndex = 1;
    const std::optional<QString> chosen =
        fileChooser().openFileWithFilter(QStringLiteral("Выберите подписанный файл"), ПапкаПрограммы(), QString(),
                                         filterFromWindowsForm(ФильтрПодписи), filterIndex);
    if (!chosen) {
        statusSink().showStatus(QStringLiteral("Файл не выбран."));
        return;
    }
    QString file = chosen->trimmed();
    if (file.endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive))
        file.chop(4);
    const QString sigPath = file + QStringLiteral(".sig");
    QString error;
    const std::optional<QByteArray> data = QFileInfo(file).isFile() ? TextFile::readBytes(file, &error) : std::nullopt;
    const std::optional<QByteArray> sig = QFileInfo(sigPath).isFile() ? TextFile::readBytes(sigPath, &error) : std::nullopt;
    if (!data || !sig) {
        prompter().message(QStringLiteral("Не найден файл \"%1\".").arg(data ? sigPath : file), MessageButtons::Ok,
                           MessageIcon::Warning);
        return;
    }
    const ИтогПроверкиПодписи итог = Криптография::проверитьПодпись(*data, *sig);
    QString text = итог.верна ? QStringLiteral("Подпись файла \"%1\" верна.").arg(file)
                              : QStringLiteral("Подпись файла \"%1\" неверна. %2").arg(file, итог.ошибка);
    if (!итог.подписант.isEmpty())
        text += QStringLiteral("\r\nПодписал: ") + итог.подписант;
    if (итог.время.isValid())
        text += QStringLiteral("\r\nВремя подписи: ") +
                итог.время.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (итог.верна)
        text += QStringLiteral("\r\nСертификат подписавшего не проверялся по списку доверенных сертификатов.");
    prompter().message(text, MessageButtons::Ok, итог.верна ? MessageIcon::Information : MessageIcon::Critical);
}
