/*
 * Fills style combos with text and pictures and reads choices back from them. The three public
 * fillers share заполнить(), which stores each picture number under РольНомераКартинки;
 * НомерКартинкиЭлемента() and КартинкаПоТексту() later rely on that role. The command item is
 * known by its last place alone, so nothing may be appended after the lists are filled.
 */
#include <QColorDialog>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>

#include "drawing/widgets/StyleCombos.h"

#include "drawing/StylePictures.h"

namespace {

void заполнить(QComboBox* combo, ВидСтиля вид) {
    if (!combo)
        return;
    const QList<ЭлементСтиля>& элементы = ЭлементыСтиля(вид);
    if (вид == ВидСтиля::ТипЛинии)
        combo->setIconSize(РазмерКартинкиЛинии);
    for (const ЭлементСтиля& элемент : элементы) {
        QIcon icon;
        // Number 0 means no picture; the item then gets an empty icon but still stores its 0.
        if (элемент.картинка > 0)
            icon = QIcon(QPixmap::fromImage(КартинкаСтиля(вид, элемент.картинка)));
        combo->addItem(icon, элемент.текст);
        combo->setItemData(combo->count() - 1, элемент.картинка, РольНомераКартинки);
    }
}

}  // namespace

void ЗаполнитьСимволыТочек(QComboBox* combo) { заполнить(combo, ВидСтиля::СимволТочки); }
void ЗаполнитьТипыЛиний(QComboBox* combo) { заполнить(combo, ВидСтиля::ТипЛинии); }
void ЗаполнитьЦвета(QComboBox* combo) { заполнить(combo, ВидСтиля::Цвет); }

int НомерКартинкиЭлемента(const QComboBox* combo, int index) {
    if (!combo || index < 0 || index >= combo->count())
        return 0;
    return combo->itemData(index, РольНомераКартинки).toInt();
}

QImage КартинкаПоТексту(ВидСтиля вид, const QComboBox* combo, const QString& текст) {
    if (!combo)
        return QImage();
    const QString искомое = текст.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).toUpper() != искомое)
            continue;
        const int номер = НомерКартинкиЭлемента(combo, i);
        return номер > 0 ? КартинкаСтиля(вид, номер) : QImage();
    }
    return QImage();
}

bool ВыбранаКомандаСтиля(const QComboBox* combo) {
    // The count test is needed: an empty combo has current index -1, which equals count() - 1 and
    // would pass as a command.
    return combo && combo->count() > 0 && combo->currentIndex() == combo->count() - 1;
}

std::optional<QString> ВыбратьЦветИзПалитры(QWidget* parent, const QString& текущий) {
    // Text that yields no colour value starts the palette from value 0.
    const int начальный = ЦветКакЦелое(ЦветПоИмени(текущий)).value_or(0);
    const QColor цвет = QColorDialog::getColor(ЦветИзЗначения(начальный), parent);
    if (!цвет.isValid())
        return std::nullopt;
    return QString::number(ЗначениеЦвета(цвет));
}
