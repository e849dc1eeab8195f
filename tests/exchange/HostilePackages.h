/*
 * Supplies a table of ZIP archives as bytes, each paired with the kind of refusal and the first
 * line it must produce. A small writer makes the plan's XML, архив packs it with the attachments,
 * and the patch helpers then alter a size, a CRC or a name in the result. Most cases start from a
 * package whose document and entries agree, so that a single defect decides the refusal. The table
 * is built on the first call and shared from then on.
 */
#pragma once

// Packages from elsewhere that must not go to the registry, each built here with libzip and, for
// what libzip will not write (a wrapped size, a bad CRC, a NUL in a name, two entries of one
// name), by patching the bytes of an archive it built (support/ZipPatches.h): the table the list,
// the panel and the send are each tried with. Each case names the refusal's first line as the
// user reads it.

#include <QByteArray>
#include <QList>
#include <QString>

#include "exchange/PackageCheck.h"
#include "support/ZipPatches.h"

namespace hostile_packages {

using namespace zip_patches;

// A plan's document at the root naming its attachments.
inline QByteArray документ(const QList<QByteArray>& named) {
    // Names go into the attribute as they are, without XML escaping, so a name holding a quote,
    // "&" or "<" would break the document itself.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MP><Package>";
    for (const QByteArray& name : named)
        xml += "<AppliedFile Kind=\"01\" Name=\"" + name + "\"/>";
    return xml + "</Package></MP>";
}

// Every attachment in the table has this same content, so the cases differ by entry name, mode,
// document or patch and not by the attached bytes.
inline const QByteArray ЧертежPdf = "%PDF-1.4\nчертеж\n";

// The plan's package as this program makes it: "Участок 5.xml" at the root naming its drawing in
// "Images/", which the archive holds there.
inline QByteArray обычныйПакет() {
    // The path is spelled alike in the document and in the archive. The size and CRC patches start
    // from this package, which leaves the patched value as its one fault.
    return архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf"})}, {"Images/Чертеж.pdf", ЧертежPdf}});
}

// Begins in lower case because it continues a sentence: the expected lines append it after a colon
// or a semicolon.
inline const QString Заново = QStringLiteral("выгрузите межевой план в XML заново, подпишите и снова создайте архив.");

struct Случай {
    const char* name;
    // The bytes carry no file name, but the last case's expected line quotes "Участок 5.zip", so a
    // test has to save them under that name for the text to match.
    QByteArray байты;
    ОтказПакета вид;
    QString первая;  // the refusal's first line
};

// The packages of item by item, each made once for the test program.
inline const QList<Случай>& случаи() {
    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together.
    static const QList<Случай> cases = [] {
        // The document names exactly the entry that is packed, so a strange name or mode is not
        // also a mismatch between the two. The mode is octal: in 0120777 the part 0120000 marks a
        // symbolic link and 0777 is its permissions.
        const auto named = [](const QByteArray& entry, zip_uint32_t mode = 0) {
            return архив({{"Участок 5.xml", документ({entry})}, {entry, ЧертежPdf, mode}});
        };
        // %1 takes the name as shown to the user and %2 the reason. The two-argument arg() fills
        // both in one pass, so text inside a name is not taken for a marker.
        const QString плохоеИмя = QStringLiteral("В архиве есть файл \"%1\" с недопустимым именем (%2): такой архив программа "
                                                 "не создает; ") + Заново;
        // 7 + 5000 + 4 = 5011 characters, the number the refusal quotes against its limit of 255.
        // The shown name keeps the first 100 characters (7 + 93) and the last 40 (36 + 4) around
        // the ellipsis.
        const QByteArray longName = "Images/" + QString(5000, u'ч').toUtf8() + ".pdf";
        // The two names have the same length, so renaming B to A leaves the other bytes of the
        // archive at their offsets.
        const QByteArray twins = архив({{"Участок 5.xml", документ({"Images/A.pdf"})},
                                        {"Images/A.pdf", ЧертежPdf},
                                        {"Images/B.pdf", ЧертежPdf}});
        // "_" holds the place of the NUL: both names take 24 bytes in UTF-8 (7 + 12 + 1 + 4). The
        // patched name is given with that length, since a plain C string would end at the NUL.
        const QByteArray withNul = архив({{"Участок 5.xml", документ({"Images/Чертеж .pdf"})}, {"Images/Чертеж_.pdf", ЧертежPdf}});
        // chopped(5) drops "</MP>", leaving the root element open. 150 << 20 is 157,286,400 bytes,
        // above the 100 MB allowed for a document, while the patched directory claims 1000, so the
        // refusal has to come during unpacking.
        const QByteArray big = архив({{"Участок 5.xml", документ({}).chopped(5), 0, quint64(150) << 20}});
        // Sizes are expected in units of 2^20 bytes: 2^63 gives 2^43 = 8796093022208, and 2^64 - 1
        // gives 17592186044416, which is rounded up, not cut off. The document cut to 60 bytes
        // ends inside a tag, at "<AppliedF": 38 for the XML declaration, 13 for the two opening
        // tags and 9 more, hence position 60 in the message.
        return QList<Случай>{
            {"an attachment that is a link", named("Images/Чертеж.pdf", 0120777), ОтказПакета::НеФайл,
             QStringLiteral("В архиве есть запись \"Images/Чертеж.pdf\", которая не является обычным файлом (это "
                            "символьная ссылка): такой архив программа не создает; ") + Заново},
            {"a leading blank in the entry's and the document's name", named(" Images/Чертеж.pdf"), ОтказПакета::Имя,
             плохоеИмя.arg(" Images/Чертеж.pdf", "часть \" Images\" начинается с пробела")},
            {"no document", архив({{"Images/Чертеж.pdf", ЧертежPdf}}), ОтказПакета::НетДокумента,
             QStringLiteral("В архиве нет электронного документа (файла XML в корне архива): ") + Заново},
            {"a document cut short", архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf"}).left(60)}, {"Images/Чертеж.pdf", ЧертежPdf}}),
             ОтказПакета::ДокументНеЧитается,
             QStringLiteral("Электронный документ \"Участок 5.xml\" в архиве не читается как XML (Строка 1, позиция 60: "
                            "Ошибка в открывающем теге элемента): ") + Заново},
            {"a recorded size of 2^63", сРазмером(обычныйПакет(), "Images/Чертеж.pdf", quint64(1) << 63), ОтказПакета::Размер,
             QStringLiteral("Файл \"Images/Чертеж.pdf\" в архиве слишком велик (8796093022208 МБ, а допустимо не больше "
                            "1024 МБ) и не проверен: ") + Заново},
            {"a recorded size of 2^64 - 1", сРазмером(обычныйПакет(), "Участок 5.xml", ~quint64(0)), ОтказПакета::Размер,
             QStringLiteral("Электронный документ \"Участок 5.xml\" в архиве слишком велик (17592186044416 МБ, а документ "
                            "межевого плана бывает не больше 100 МБ) и не проверен: ") + Заново},
            {"a document of 150 MB whose directory says 1,000 bytes", сРазмером(big, "Участок 5.xml", 1000), ОтказПакета::Размер,
             QStringLiteral("Файл \"Участок 5.xml\" в архиве больше, чем записано в оглавлении архива (1000 байт): "
                            "распаковка остановлена, архив поврежден или подделан; ") + Заново},
            {"two documents at the root",
             архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf"})}, {"Другой.xml", документ({})}, {"Images/Чертеж.pdf", ЧертежPdf}}),
             ОтказПакета::НесколькоДокументов,
             QStringLiteral("В корне архива несколько файлов XML (\"Участок 5.xml\", \"Другой.xml\"), а электронный "
                            "документ в пакете один: ") + Заново},
            {"a bad CRC", сИспорченнымCrc(обычныйПакет(), "Images/Чертеж.pdf"), ОтказПакета::Повреждение,
             QStringLiteral("Файл \"Images/Чертеж.pdf\" в архиве поврежден: его контрольная сумма (CRC) не совпадает с "
                            "записанной в архиве; ") + Заново},
            {"a NUL in a name", сИменем(withNul, "Images/Чертеж_.pdf", QByteArray("Images/Чертеж\0.pdf", 24)), ОтказПакета::Имя,
             плохоеИмя.arg("Images/Чертеж\\x00.pdf", "в нем есть нулевой знак (\\x00)")},
            {"a name of 5,000 letters", named(longName), ОтказПакета::Имя,
             плохоеИмя.arg("Images/" + QString(93, u'ч') + "…" + QString(36, u'ч') + ".pdf", "имя длиннее 255 знаков (5011)")},
            {"a right-to-left override", named("Images/Чертеж\u202Efdp.exe"), ОтказПакета::Имя,
             плохоеИмя.arg("Images/Чертеж\\u202Efdp.exe", "в нем есть знак, меняющий направление письма (\\u202E)")},
            {"two entries of one name", сИменем(twins, "Images/B.pdf", "Images/A.pdf"), ОтказПакета::Повтор,
             QStringLiteral("В архиве дважды есть файл \"Images/A.pdf\": при распаковке один заменит другой; ") + Заново},
            {"two names that differ only in letter case",
             архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf", "Images/ЧЕРТЕЖ.pdf"})},
                    {"Images/Чертеж.pdf", ЧертежPdf},
                    {"Images/ЧЕРТЕЖ.pdf", ЧертежPdf}}),
             ОтказПакета::Регистр,
             QStringLiteral("В архиве есть файлы \"Images/Чертеж.pdf\" и \"Images/ЧЕРТЕЖ.pdf\", имена которых "
                            "различаются только регистром букв: при распаковке они станут одним файлом; ") + Заново},
            {"climbing out of the archive", named("../Чертеж.pdf"), ОтказПакета::Имя,
             плохоеИмя.arg("../Чертеж.pdf", "в нем есть часть пути \"..\"")},
            {"no ZIP file", QByteArray("PK\x03\x04", 4) + "package of the plan", ОтказПакета::НеАрхив,
             QStringLiteral("Файл \"Участок 5.zip\" не открывается как архив ZIP: он поврежден или это не архив; ") + Заново},
        };
    }();
    // Returned by reference to the one shared list, which lives until the program ends.
    return cases;
}

}  // namespace hostile_packages
