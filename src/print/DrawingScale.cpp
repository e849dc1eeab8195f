/*
 * Works out the denominator at which a section's drawing fits the text frame of its print template
 * and writes it into the plan's scale field. The element number gives the field and the instance,
 * these give the template path, and the template gives the frame size. The legend's height is
 * taken off the frame, and the drawing model built into the point set is fitted into the rest.
 * РамкаЧертежа does the frame split by itself, so other code can lay a drawing out by the same
 * rules.
 */
#include <QFileInfo>

#include <cmath>

#include "print/DrawingScale.h"

#include "drawing/DrawingPicture.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/PlanDrawingSource.h"
#include "geometry/PlaneGeometry.h"
#include "model/SectionTable.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/SectionRasters.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "print/PrintTemplates.h"
#include "print/TemplateFrameSize.h"

// The two lists are parallel: entry i of the first is the section and entry i of the second the
// word of its frame. АбрисыТочек stands four times because it has four frames, АбрисА to АбрисГ.
// Adding or moving an entry in one list needs the same change in the other.
void СписокРамок(QStringList& РазделыРамок, QStringList& СловаРамок) {
    РазделыРамок = {QStringLiteral("ГеодезическиеПостроения"), QStringLiteral("РасположениеУчастков"),
                    QStringLiteral("ЧертежУчастков"),          QStringLiteral("АбрисыТочек"),
                    QStringLiteral("АбрисыТочек"),             QStringLiteral("АбрисыТочек"),
                    QStringLiteral("АбрисыТочек"),             QStringLiteral("СхемаМежЗн"),
                    QStringLiteral("СхемаКПТ")};
    СловаРамок = {QStringLiteral("Чертеж"), QStringLiteral("Чертеж"), QStringLiteral("Чертеж"),
                  QStringLiteral("АбрисА"), QStringLiteral("АбрисБ"), QStringLiteral("АбрисВ"),
                  QStringLiteral("АбрисГ"), QStringLiteral("Чертеж"), QStringLiteral("Чертеж")};
}

РамкаЧертежаПлана РамкаЧертежа(const PlanDocument& план, const QList<ОбозначениеЧертежа>& обозначения,
                               double ширинаММ, double высотаММ) {
    return РамкаЧертежа(СтилиПодписейПлана(план), СокращатьКадНомера(PlanDrawingSource(план)), обозначения, ширинаММ,
                        высотаММ);
}

// СтилиПодписей takes no plan, so the plan's settings have to be applied by ПараметрыСимволов
// first. In the reverse order the styles would be read before this plan's settings are in force.
std::array<СтильПодписи, 3> СтилиПодписейПлана(const PlanDocument& план) {
    ПараметрыСимволов(план);
    return СтилиПодписей();
}

РамкаЧертежаПлана РамкаЧертежа(const std::array<СтильПодписи, 3>& стили, bool сокращатьНомера,
                               const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ, double высотаММ) {
    РамкаЧертежаПлана рамка;
    // The legend is measured first because the picture gets what it leaves. In a frame 180 mm high
    // a legend of 30 mm leaves a picture of 150 mm; a legend height of 0 leaves the whole frame.
    // The width is not reduced.
    рамка.высотаЛегенды = ВысотаУсловныхОбозначенийВРамкеММ(обозначения, ширинаММ, высотаММ, стили[ПодписиТочек]);
    ПараметрыРисункаЧертежа& параметры = рамка.параметры;
    параметры.ширинаММ = ширинаММ;
    параметры.высотаММ = высотаММ - рамка.высотаЛегенды;
    параметры.точекНаДюйм = 300;
    параметры.сокращатьНомера = сокращатьНомера;
    параметры.стилиПодписей = стили;
    return рамка;
}

namespace {

const QString kNotComputed = QStringLiteral("Масштаб не был рассчитан.");

// Ends a refused computation: the status text replaces the progress text that РассчитатьМасштаб
// shows at its start. The caller still has to return by itself.
void fail(const QString& message) {
    prompter().message(message, MessageButtons::Ok, MessageIcon::Warning);
    statusSink().showStatus(kNotComputed);
}

// The extension of a path's file name, "" when it has none ("\" and "/" both separate).
QString extensionOf(const QString& path) {
    // The folder part is cut off before the dot is looked for, so a dot in a folder name does not
    // count: "v1.2/план" gives "" and "v1.2/план.dot" gives "dot".
    const QString name = Paths::fileNameOf(path);
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

}  // namespace

// The scale field is written once, at the very end, so every early return leaves its old value.
// The point set is different: once the model has been built it stays in `набор`, even when a later
// check refuses the scale.
void РассчитатьМасштаб(СредаПлана& среда, НаборТочек& набор, int& элемент, const ЧтениеРамкиШаблона& чтение) {
    statusSink().showStatus(QStringLiteral("Идет расчет масштаба..."));
    QStringList РазделыРамок;
    QStringList СловаРамок;
    СписокРамок(РазделыРамок, СловаРамок);

    PlanDescriptions& описания = среда.описания();
    PlanDocument& план = среда.план();
    // An element number packs the field and the instance in steps of 1000: 2045 is field 45 of
    // instance 3. The template field below is addressed by the same rule.
    const int индекс = элемент % 1000;
    const int экземпляр = элемент / 1000 + 1;
    const int раздел = НомерРаздела(описания.ЗаклРаздел(индекс));

    // The template field of the section: "ШБ" and the tab caption without "*".
    QString путь;
    // A section without such a field gives a negative number here. The path then stays empty, as
    // it does for a field holding just spaces, and the default template is used.
    const int поле = описания.НомерЗакладки(QStringLiteral("ШБ") + QString(РазделЯрлык(раздел)).remove(u'*'));
    if (поле >= 0) {
        const QString value = план.value(поле + (экземпляр - 1) * 1000);
        if (!value.trimmed().isEmpty())
            путь = value;
    }

    // Upper case makes "dot" and "DOT" equal in the comparisons below. A path with no extension
    // leads to the question too, but keeps its name.
    QString вид = extensionOf(путь).toUpper();
    if (вид.isEmpty()) {
        // The buttons say which template the scale is computed for; the empty field's Excel
        // template is the A2 drawing one. Esc leaves the scale as it is.
        const QString question =
            QStringLiteral("Для шаблона какого приложения подсчитать масштаб?") +
            (путь.isEmpty() ? QStringLiteral("\rДля Microsoft Excel по умолчанию берется шаблон ЧертежА2.xlt.") : QString());
        static const QStringList виды{QStringLiteral("DOT"), QStringLiteral("OTT"), QStringLiteral("XLT")};
        const int ответ = prompter().choose(question,
                                            {{QStringLiteral("Шаблон Microsoft Word")},
                                             {QStringLiteral("Шаблон Writer")},
                                             {QStringLiteral("Шаблон Microsoft Excel")},
                                             {QStringLiteral("Отмена"), ButtonRole::Reject}},
                                            0, 3);
        // The answer is used as an index into `виды`, so the buttons and that list must keep the
        // same order. Cancel has index 3 and falls outside the three kinds.
        if (ответ < 0 || ответ >= виды.size()) {
            statusSink().showStatus(kNotComputed);
            return;
        }
        вид = виды[ответ];
    }

    const QString папка = ШаблоныПечати::ПапкаШаблонов();
    if (путь.isEmpty()) {
        const int версия = среда.ВерсияXML();
        // XML versions 6 and 8 prefer the template with "2017" after the section key. The XLT name
        // is the same for all versions.
        const bool новые = версия == 6 || версия == 8;
        const QString ключ = РазделКлюч(раздел);
        const QString имя = вид == QStringLiteral("XLT") ? QStringLiteral("ЧертежА2")
                                                          : ключ + (новые ? QStringLiteral("2017") : QString());
        путь = Paths::join(папка, имя + u'.' + вид);
        // When the "2017" template is not found, the one named by the bare key is tried. XLT is
        // left out because its name has no suffix to drop.
        if (новые && вид != QStringLiteral("XLT") && ШаблоныПечати::НайтиФайлШаблона(путь).isEmpty())
            путь = Paths::join(папка, ключ + u'.' + вид);
    }
    // Completes a stored path that came without an extension: "Мой" with the Word kind chosen
    // becomes "Мой.DOT". A default path already has its extension.
    if (extensionOf(путь).isEmpty())
        путь += u'.' + вид;
    // A bare name, a relative path and a path written on Windows all look in the templates folder.
    путь = Paths::resolveStoredPath(путь, папка);

    const QString файл = ШаблоныПечати::НайтиФайлШаблона(путь);
    if (файл.isEmpty()) {
        fail(QStringLiteral("Невозможно рассчитать масштаб, так как не найден файл шаблона: ") + путь +
             QStringLiteral(". Проверьте имя файла шаблона, а также наличие файла в папке \"Шаблоны\" в папке "
                            "программы (либо в другой папке)."));
        return;
    }
    // The kinds offered by the buttons pass here, so a refusal concerns an extension stored in the
    // plan, such as DOCX. The file search comes first, so a missing file is reported as missing
    // whatever its type.
    if (вид != QStringLiteral("DOT") && вид != QStringLiteral("OTT") && вид != QStringLiteral("XLT")) {
        fail(QStringLiteral("Невозможно рассчитать масштаб, так как тип указанного файла шаблона не подходит для "
                            "печати: ") +
             вид);
        return;
    }

    // The drawing model of the section instance.
    QString подпись = РазделЯрлык(раздел);
    // The caption is the argument that carries the instance number to ПостроитьМодельЧертежа: the
    // bare label for instance 1, "(3)" added to it for instance 3.
    if (экземпляр > 1)
        подпись += QStringLiteral(" (%1)").arg(экземпляр);
    bool найдено = false;
    const ПостроенныйЧертеж построен = ПостроитьМодельЧертежа(набор, план, РазделКлюч(раздел), подпись, найдено);
    const bool построена = построен.построен;
    const РастрРаздела& растр = среда.растры().запись(построен.раздел, построен.экземпляр);
    const МассивТочек& точки = набор.ТочкиЧертежа;
    // A registered raster lifts the demands on the points: the computation then goes on even with
    // no point or a single one.
    if (!растр.Зарегистрирован) {
        if (ВГраницаТочек(точки) == -1 || !построена) {
            fail(QStringLiteral("В таблицах нет ни одной точки, расчет масштаба невозможен."));
            return;
        }
        int last = -1;
        const Габариты box = ГабаритыТочек(точки, 0, last);
        // The test is on the bounding box, so several points at the same coordinates count as one.
        // Points in a line along one axis still pass, because one side of the box is not zero.
        if (box.minX == box.maxX && box.minY == box.maxY) {
            fail(QStringLiteral("В таблице найдена только одна точка, расчет масштаба невозможен."));
            return;
        }
    }
    double ширина = 0;
    double высота = 0;
    // An empty `чтение` selects the standard reader РазмерНадписи. The conditional yields a
    // temporary function object, which the const reference keeps alive to the end of the routine.
    const ЧтениеРамкиШаблона& reader = чтение ? чтение : ЧтениеРамкиШаблона(РазмерНадписи);
    reader(файл, раздел, ширина, высота, РазделыРамок, СловаРамок);
    // Both sizes start at 0, so a reader that finds no frame and writes nothing ends here as well.
    if (ширина == 0 || высота == 0) {
        statusSink().showStatus(kNotComputed);
        prompter().message(
            QStringLiteral("В шаблоне не была найдена текстовая рамка, показывающая расположение и размеры чертежа, "
                           "либо она имеет нулевой размер. Проверьте наличие текстовой рамки в шаблоне, в рамке "
                           "должно быть указано слово \"Чертеж\"."),
            MessageButtons::Ok, MessageIcon::Warning);
        return;
    }

    // The printed drawing leaves the bottom of its frame to its «Условные обозначения» and takes
    // the scale at which all it draws, symbols and labels on paper too, fits into the rest.
    const РамкаЧертежаПлана рамка = РамкаЧертежа(план, ОбозначенияЧертежа(точки, набор.ЛинииЧертежа),
                                                 ширина * 1000 / ЕдиницРамкиВМетре, высота * 1000 / ЕдиницРамкиВМетре);
    const double s = МасштабРисункаВРамку(точки, набор.ЛинииЧертежа, растр, рамка.параметры);
    // Rounded to the nearest whole number, halves away from zero: 499.6 is stored as "500".
    const QString text = QString::number(std::llround(s));
    план.setValue(элемент, text);
    statusSink().showStatus(QStringLiteral("Масштаб рассчитан: ") + text);
}
