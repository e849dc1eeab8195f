/*
 * Stores documents received from the portal, lists them and shows them in their folder. Saving
 * takes the description from the answer's XML and the content as Base64 text, checks the file
 * name, settles a clash with an existing file, writes the bytes, decrypts on demand and puts a
 * "receipt" first in the package's node. The list is later built from these receipts alone. The
 * choice to overwrite everything lives in the caller's state object and so carries over from one
 * document to the next.
 */
#include <QFileInfo>
#include <QRegularExpression>

#include "exchange/ReceivedDocuments.h"

#include "app/Globals.h"
#include "exchange/FileDecryption.h"
#include "exchange/PackageList.h"
#include "model/DescriptionTables.h"
#include "platform/FolderShow.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// Takes the first element of that name at any depth and joins its text pieces:
// <name>Вы<b>пис</b>ка</name> gives "Выписка". Empty when there is no such element.
QString первыйТекст(const pugi::xml_node& ответ, const char* имя) {
    const pugi::xml_node узел = ответ.select_node((QByteArray("//") + имя).constData()).node();
    // The text of the element with all its descendants.
    QString t;
    if (!узел)
        return t;
    for (const pugi::xpath_node& n : узел.select_nodes(".//text()"))
        t += QString::fromUtf8(n.node().value());
    return t;
}

// Knows only forward slashes: "D:/a/b.xml" gives "D:/a", and a bare "b.xml" gives an empty string.
QString папкаПути(const QString& путь) {
    const qsizetype slash = путь.lastIndexOf(u'/');
    return slash < 0 ? QString() : путь.left(slash);
}

const QString НачалоОшибки = QStringLiteral("Ошибка при обновлении/получении файла outdoc. ");

}  // namespace

QDateTime РазобратьДату(const QString& текст) {
    // The one reader of the portal's dates (the package list's): both show one date for one text.
    QString text = текст;
    int доля = 0;
    return РазобратьДату(text, доля);
}

QString ТекстВопросаПерезаписи(const QString& имяФайла, const QString& папка) {
    return QStringLiteral("Полученный файл \"%1\" уже существует в папке \"%2\".").arg(имяФайла, папка);
}

// The case numbers are positions in кнопки, so the two must be changed together. Any result other
// than 1 or 2 means a copy, the choice that leaves the existing file alone.
ОтветПерезаписи СпроситьПерезапись(const QString& имяФайла, const QString& папка) {
    const QList<NamedButton> кнопки{{QStringLiteral("Сохранить копию"), ButtonRole::Accept},
                                    {QStringLiteral("Перезаписать"), ButtonRole::Destructive},
                                    {QStringLiteral("Перезаписать все"), ButtonRole::Destructive}};
    switch (prompter().choose(ТекстВопросаПерезаписи(имяФайла, папка), кнопки, 0, 0, MessageIcon::Question)) {
    case 1:
        return ОтветПерезаписи::Перезаписать;
    case 2:
        return ОтветПерезаписи::ПерезаписатьВсе;
    default:
        return ОтветПерезаписи::Копия;
    }
}

// The name is joined to a folder path, so it must not lead out of that folder: "a.pdf" passes;
// "..", "x/a.pdf" and "x\a.pdf" do not.
bool ИмяФайлаГолое(const QString& имя) {
    if (имя.isEmpty() || имя == u"." || имя == u"..")
        return false;
    for (const QChar c : имя)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString ПапкаПолученныхДокументов() { return ПапкаПрограммы() + u'/' + ПапкаПолученных; }

// Returns the line to show, or an empty string when nothing was stored. The caller relies on two
// things: an empty result means that no receipt was written, and after success the receipt is the
// first child of пакет.
QString СохранитьПолученныйДокумент(const pugi::xml_node& ответ, const QString& содержимое, const QString& имяФайла,
                                    pugi::xml_node пакет, bool расшифровать, СостояниеПолучения& состояние) {
    if (!ответ || !ответ.first_child())
        return {};
    // The document's title is its "name", else the classifier's text for its "type", else a
    // general caption, so "sname" is filled even for a bare answer.
    QString имя = первыйТекст(ответ, "name");
    if (имя.isEmpty()) {
        имя = первыйТекст(ответ, "type");
        if (!имя.isEmpty())
            имя = НайтиВКлассификаторе(имя, QStringLiteral("dAllDocuments"));
        if (имя.isEmpty())
            имя = QStringLiteral("Полученный документ");
    }
    QString дата = первыйТекст(ответ, "date");
    // A text that cannot be read as a date becomes empty here, since an invalid QDateTime formats
    // to an empty string.
    if (!дата.isEmpty())
        дата = РазобратьДату(дата).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString номер = первыйТекст(ответ, "num");
    if (!ИмяФайлаГолое(имяФайла)) {
        statusSink().showStatus(QStringLiteral("Полученный документ не сохранен: имя файла \"%1\", полученное с портала, "
                                               "недопустимо (имя не должно содержать папок и управляющих символов).")
                                    .arg(QString(имяФайла).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")),
                                                                   QStringLiteral("?"))));
        return {};
    }
    if (содержимое.isEmpty())
        return {};
    QByteArray base64 = содержимое.toLatin1();
    // The strict decoding below stops at any foreign character, line breaks included, so the
    // wrapping is removed first: "QUJD\r\nREVG" becomes "QUJDREVG" and decodes to "ABCDEF".
    base64.replace(' ', "").replace('\r', "").replace('\n', "").replace('\t', "");
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // Tested on the original text, because toLatin1 cannot keep characters outside Latin-1.
    bool ascii = true;
    for (const QChar c : содержимое)
        ascii &= c.unicode() < 128;
    if (!decoded || !ascii) {
        prompter().message(НачалоОшибки + QStringLiteral("Ошибка в модуле восстановления. Полученные данные повреждены."),
                           MessageButtons::Ok, MessageIcon::Critical);
        return {};
    }
    const QByteArray bytes = *decoded;
    if (bytes.isEmpty())
        return {};
    QString путь = ПапкаПолученныхДокументов() + u'/' + имяФайла;
    // Once "overwrite all" is chosen, the flag in состояние suppresses this question for as long
    // as the caller passes the same object.
    if (QFileInfo::exists(путь) && !состояние.ПерезаписыватьВсе) {
        switch (СпроситьПерезапись(имяФайла, папкаПути(путь))) {
        case ОтветПерезаписи::Перезаписать:
            break;
        case ОтветПерезаписи::ПерезаписатьВсе:
            состояние.ПерезаписыватьВсе = true;
            break;
        case ОтветПерезаписи::Копия:
            путь = СвободноеИмяКопии(путь);
            // No free name for a copy means that the document is not saved, and the existing file
            // stays.
            if (путь.isEmpty())
                return {};
            break;
        }
    }
    // An existing file is replaced in one step: a failed write leaves it whole.
    QString error;
    if (!ЗаписатьФайлБайты(путь, bytes, &error)) {
        prompter().message(НачалоОшибки + QStringLiteral("Не удалось сохранить файл. Ошибка: ") + error,
                           MessageButtons::Ok, MessageIcon::Critical);
        return {};
    }
    const QString итог = QStringLiteral("Полученный файл  сохранен в файле \"%1\".").arg(путь);
    // The received file is already on disk at this point, and the decryption works on a separate
    // copy of the path, so "sfile" below names the received file.
    if (расшифровать) {
        statusSink().showStatus(QStringLiteral("Идет расшифрование файла \"%1\"...").arg(QFileInfo(путь).fileName()));
        QString сохраненный = путь;
        statusSink().showStatus(РасшифроватьФайл(сохраненный, true, bytes));
    }
    if (пакет) {
        pugi::xml_node квитанция;
        // One file has one receipt: saving again to the same path, letter case aside, updates the
        // old receipt instead of adding another.
        for (pugi::xml_node r = пакет.child("receipt"); r; r = r.next_sibling("receipt"))
            if (QString::fromUtf8(r.attribute("sfile").value()).compare(путь, Qt::CaseInsensitive) == 0) {
                квитанция = r;
                break;
            }
        if (квитанция) {
            if (квитанция != пакет.first_child()) {
                // Moves the receipt to the front by copying and deleting. The handle must then be
                // pointed at the copy, because the original node is destroyed.
                const pugi::xml_node copy = пакет.insert_copy_before(квитанция, пакет.first_child());
                пакет.remove_child(квитанция);
                квитанция = copy;
            }
        } else {
            квитанция = пакет.first_child() ? пакет.insert_child_before("receipt", пакет.first_child())
                                            : пакет.append_child("receipt");
        }
        const auto set = [&квитанция](const char* name, const QString& value) {
            pugi::xml_attribute a = квитанция.attribute(name);
            if (!a)
                a = квитанция.append_attribute(name);
            a.set_value(value.toUtf8().constData());
        };
        set("sname", имя);
        set("sdate", дата);
        set("snum", номер);
        set("sfile", путь);
    }
    return итог;
}

// The number counts every receipt, including the empty ones left out of the list, so it still
// gives the receipt's place in the package: if the second of three is empty, the list holds 1 and
// 3. The text joins the filled parts, as in "Выписка № 5 от ...".
QVector<ЗаписьПолученного> СписокПолученных(const pugi::xml_node& пакет) {
    QVector<ЗаписьПолученного> записи;
    int номер = 0;
    for (pugi::xml_node r = пакет.child("receipt"); r; r = r.next_sibling("receipt")) {
        ++номер;
        const QString имя = QString::fromUtf8(r.attribute("sname").value());
        const QString дата = QString::fromUtf8(r.attribute("sdate").value());
        const QString num = QString::fromUtf8(r.attribute("snum").value());
        const QString файл = QString::fromUtf8(r.attribute("sfile").value());
        if (имя.isEmpty() && дата.isEmpty() && num.isEmpty() && файл.isEmpty())
            continue;
        QString текст = имя;
        if (!num.isEmpty())
            текст = текст.trimmed() + QStringLiteral(" № ") + num;
        if (!дата.isEmpty())
            текст = текст.trimmed() + QStringLiteral(" от ") + дата;
        записи.append({номер, текст, файл});
    }
    return записи;
}

void ПоказатьПолученныйВПапке(const QString& путь) {
    if (путь.isEmpty())
        return;
    const QFileInfo info(путь);
    // A folder of that name counts as not found too, since isFile accepts only files.
    if (!info.isFile()) {
        prompter().message(QStringLiteral("Файл \"%1\", расположенный в папке \"%2\", не найден.")
                               .arg(info.fileName(), папкаПути(путь)),
                           MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    ПоказатьФайлВПапке(info.absoluteFilePath());
}
