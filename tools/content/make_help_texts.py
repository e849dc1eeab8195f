#!/usr/bin/env python3
"""Writes the two help-text sets (help_1.txt and help_2.txt) from the description records.

    tools/content/make_help_texts.py [--check] [--shared DIR]

Help set 1 serves the generations below 06 (field and column sets 1 to 3), help set 2 the
generations 06 and 08 (sets 4 and 5). The records' owners, keys and order are fixed below
(KEYS_1, KEYS_2); the texts are made from what the program describes and the registry
publishes:

- a field or column with an XML path: its caption, its hint line, the schema's own
  documentation of the element (registry/paths/*.tsv of the generation's schema) and its
  constraints in words (maximum length, pattern, the dictionary its values come from);
- a field or column without a path: its caption and hint line, and the classifier it takes
  its values from;
- a section text: the section's title and the documentation of its element;
- a few texts are the program's own (TEXTS below).

Every text is one paragraph a line, without apostrophes and tabs. --check writes nothing
and fails when a file would change.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DESCRIPTIONS = os.path.join(ROOT, "src", "model", "resources", "descriptions")

sys.path.insert(0, os.path.dirname(HERE))
from description_format import C, COLUMN_WIDTH, F, FIELD_WIDTH, Fail, read_file, record_line, run  # noqa: E402

SECTION_TITLES = {
    "ТитульныйЛист": "Общие сведения о кадастровых работах",
    "Содержание": "Содержание",
    "ИсходныеДанные": "Исходные данные",
    "ИзмеренияРасчеты": "Сведения о выполненных измерениях и расчетах",
    "ОбразуемыеУчастки": "Сведения об образуемых земельных участках и их частях",
    "ИзмененныеУчастки": "Сведения об измененных земельных участках и их частях",
    "ДоступКУчасткам": "Сведения об обеспечении доступа (прохода или проезда от земель общего пользования, "
                       "земельных участков общего пользования, территории общего пользования)",
    "УточняемыеУчастки": "Сведения об уточняемых земельных участках и их частях",
    "ОбразуемыеЧасти": "Сведения об образуемых частях земельного участка",
    "ЗаключениеИнженера": "Заключение кадастрового инженера",
    "ГеодезическиеПостроения": "Схема геодезических построений",
    "РасположениеУчастков": "Схема расположения земельных участков",
    "ЧертежУчастков": "Чертеж земельных участков и их частей",
    "АбрисыТочек": "Абрисы узловых точек границ земельных участков",
    "АктСогласования": "Акт согласования местоположения границы земельного участка",
    "СхемаКПТ": "Схема расположения земельных участков на кадастровом плане территории",
}
# The element of each section in the schemas (below the root), for its documentation.
SECTION_ELEMENTS = {
    "MP_v08": {"ТитульныйЛист": "/GeneralCadastralWorks", "ИсходныеДанные": "/InputData",
               "ИзмеренияРасчеты": "/Survey", "ОбразуемыеУчастки": "/Package/FormParcels/NewParcel",
               "ИзмененныеУчастки": "/Package/FormParcels/ChangeParcel",
               "УточняемыеУчастки": "/Package/SpecifyParcel/ExistParcel", "ОбразуемыеЧасти": "/Package/SubParcels",
               "ЗаключениеИнженера": "/Conclusion", "ГеодезическиеПостроения": "/SchemeGeodesicPlotting",
               "РасположениеУчастков": "/SchemeDisposition", "ЧертежУчастков": "/DiagramParcelsSubParcels",
               "АбрисыТочек": "/NodalPointSchemes", "АктСогласования": "/AgreementDocument"},
    "STD_MP_V04": {"ТитульныйЛист": "/Title", "ИсходныеДанные": "/Input_Data", "ИзмеренияРасчеты": "/Survey",
                   "ОбразуемыеУчастки": "/Package/FormParcels/NewParcel",
                   "ИзмененныеУчастки": "/Package/FormParcels/ChangeParcel",
                   "УточняемыеУчастки": "/Package/SpecifyParcel/ExistParcel", "ОбразуемыеЧасти": "/Package/NewSubParcel",
                   "ЗаключениеИнженера": "/Conclusion", "ГеодезическиеПостроения": "/Scheme_Geodesic_Plotting",
                   "РасположениеУчастков": "/Scheme_Disposition_Parcels",
                   "ЧертежУчастков": "/Diagram_Parcels_SubParcels", "АбрисыТочек": "/NodalPointSchemes",
                   "АктСогласования": "/Agreement_Document"},
}
SECTION = ""  # marks the record of a section's own text

# Owner, then the keys with a text, in the order of the set.
KEYS_1 = [
    ("ТитульныйЛист", [SECTION, "КРНаименование", "КРЦель", "КРЗаказчик", "КРЗаказчикТ", "ЗакВсеТекст", "ЗакВсеXML",
                       "ЗакТип", "ЗакДата", "ТЛСведИн", "КИФИО", "КИАттестат", "КИТелефон", "КИАдрес", "КИЭлАдрес",
                       "КИЮрЛицо", "КИДата"]),
    ("КРЗаказчикТ", ["ЗакНаим", "ЗакСНИЛС", "ЗакСтрана"]),
    ("Содержание", ["СДПриложения", "СДНаимДокумента"]),
    ("ИсходныеДанные", ["ИДДокументы", "ИДДНаимДокумента", "ИДСистемаКоординат", "ИДСистемыКоординат",
                        "ИДСКНаименование", "ИДГеоОснова", "ИДГНазвПункта", "ИДГНазвПунктаXML", "ИДГТипЗнака",
                        "ИДГКлассГеоСети", "ИДГX", "ИДГY", "ИДГНаружный", "ИДГЦентр", "ИДГМарка",
                        "ИДСредстваИзмерений", "ИДСНаимПрибора", "ИДССертификатПрибора", "ИДССертификатНомер",
                        "ИДССертификатСрок", "ИДСПоверкаПрибора", "ИДЗдания", "ИДЗКадастрНомерЗемУч",
                        "ИДЗКадастрНомерЗдани", "ИДЧастиЗемУч", "ИДЧКадастрНомерЗемУч", "ИДЧКадастрНомерЧЗУ"]),
    ("ИзмеренияРасчеты", [SECTION, "ИРМКадастрНомЗУ", "ИРМДоп", "ИРМКадастрНомерЗемУч", "ИРММетодОпредКоорд",
                          "ИРТКадастрНомерЗемУч", "ИРТФормулаСрКвадПог", "ИРТТКадастрНомерЗемУ",
                          "ИРТТКадастрНомерЧЗУ", "ИРТТФормулаСрКвадПо", "ИРТПКадастрНомерЗемУ", "ИРТППлощадьЗемУч",
                          "ИРТПФормулаПредПогрП", "ИРТПЧКадастрНЗУ", "ИРТПЧКадастрНЧЗУ", "ИРТПЧПлощадьЧЗУ",
                          "ИРТПЧФормулаПредПогр"]),
    ("ОбразуемыеУчастки", [SECTION, "ОУНомерЗемУч", "ОУТНомерТочки", "ОУТочкиX", "ОУТочкиY", "ОУТЗакреплениеТочки",
                           "ОУГраницыЗемУч", "ОУНомерЧастиЗемУч", "ОУЧНомерТочки", "ОУЧастиX", "ОУЧастиY",
                           "ОУЧПримечание", "ОУКадНомПере", "ОУПереКадНом", "ОУПереПлощадь", "ОУПереОбозн",
                           "ОУПереПлощОбозн", "ОУАдрес", "ОУАдресЗемУч", "ОУКатегорияЗемель", "ОУВидИспользования",
                           "ОУВидИспользованияВид", "ОУВидИспользованияВидДок", "ОУПлощадьЗемУч", "ОУПлощадьМинМакс",
                           "ОУПлощадьМин", "ОУПлощадьМакс", "ОУКадастрНомерЗдания", "ОУИныеСведения",
                           "ОУСведенияОЧастях", "ОУНомерЧасти", "ОУПлощадьЧасти", "ОУПредПогрПлощади", "ОУХарЧасти",
                           "ОУСведСмеж", "ОУСмежХарЗУ", "ОУВидИспользованияВидНовый"]),
    ("ИзмененныеУчастки", [SECTION, "ИУКадастрНомерЗдания", "ИУИныеСведения", "ИУСведенияОЧастях", "ИУНомерЧасти",
                           "ИУПлощадьЧасти", "ИУПредПогрПлощади", "ИУХарактеристикаЧас", "ИУНомерЧастиЗемУч",
                           "ИУГраницыЧастей", "ИУНомерТочки", "ИУX", "ИУY", "ИУXС", "ИУYС", "ИУПримечание"]),
    ("ДоступКУчасткам", [SECTION, "ДУКадастрНомерЗемУч", "ДУДоступЗемУч"]),
    ("УточняемыеУчастки", [SECTION, "УУТипСмежника", "УУСведОХарТоч", "УУНомерТочки", "УУXS", "УУYS", "УУX", "УУY",
                           "УУЗакреплениеТочки", "УУСведОЧастГр", "УУСведОМестопол", "УУГНомерТочки", "УУГXС",
                           "УУГYС", "УУГX", "УУГY", "УУГПримечание", "УУПлощадьЗемУч", "УУПлощадьКадастрЗемУ",
                           "УУПлощадьМинМакс", "УУПлощадьМин", "УУПлощадьМакс", "УУКадастрНомерЗдания",
                           "УУИныеСведения", "УУЧасти", "УУДНомерЧасти", "УУДПлощадьЧасти", "УУДПредПогрПлощади",
                           "УУДХарактеристикаЧас", "УУСмежные", "УУЕПравообладатель"]),
    ("ОбразуемыеЧасти", [SECTION, "ОбразЧастиОЧ", "ОбразЧастиА", "ОбразЧастиАО", "ОбразЧастиАХ", "ОбразЧастиАУ",
                         "ОбразЧастиБ", "ОбразЧастиБО", "ОбразЧастиБП", "ОбразЧастиБД", "ОбразЧастиБХ"]),
    ("ОбразЧастиА", ["ОбразЧастиАП"]),
    ("ЗаключениеИнженера", [SECTION, "ЗИ"]),
    ("ГеодезическиеПостроения", [SECTION]),
    ("РасположениеУчастков", [SECTION]),
    ("ЧертежУчастков", [SECTION]),
    ("АбрисыТочек", [SECTION]),
    ("АктСогласования", [SECTION, "АктСогласО", "АктСогласК", "АктСогласФ", "АктСогласР", "АктСогласС", "НалРазн",
                         "НалРазнО", "НалРазнК", "СнВозраж", "СнВозражО", "СнВозражК", "СнВозражФ"]),
    ("СхемаКПТ", [SECTION, "СхКПТНаим", "СхКПТДата", "СхКПТНомер", "СхемаКПТУслОбозн", "СхемаКПТПлощадь",
                  "СхемаКПТНач", "СхемаКПТКон", "СхемаКПТНомерЗемУч"]),
    ("XML", ["XMLВложПапка"]),
]
KEYS_2 = [
    ("ТитульныйЛист", [SECTION, "КРНаименование", "КРЦель", "КРЗаказчик", "КРЗаказчикXML", "ТЛСведИн", "КИФИО",
                       "КИФСНИЛС", "КИАттестат", "КИДокФЮДоп", "КИТелефон", "КИАдрес", "КИЭлАдрес", "КИЮрЛицо",
                       "КИСРО", "ТитулДопИнформация", "ТитулДатаДоговора", "КИДата"]),
    ("Содержание", ["СДПриложения", "СДНаимДокумента"]),
    ("ИсходныеДанные", [SECTION, "ИДДокументы", "ИДДНаимДокумента", "ИДДРеквДокумента", "ИДСистемыКоординат",
                        "ИДСКНаименование", "ИДГеоОснова", "ИДГНазвПункта", "ИДГНазвПунктаXML", "ИДГТипЗнака",
                        "ИДГКлассГеоСети", "ИДГX", "ИДГY", "ИДГНаружный", "ИДСредстваИзмерений", "ИДСНаимПрибора",
                        "ИДССертификатПрибора", "ИДССертификатНомер", "ИДССертификатСрок", "ИДСПоверкаПрибора",
                        "ИДЗдания", "ИДЗКадастрНомерЗемУч", "ИДЗКадастрНомерЗдани", "ИДЧастиЗемУч",
                        "ИДЧКадастрНомерЗемУч", "ИДЧКадастрНомерЧЗУ"]),
    ("ИзмеренияРасчеты", [SECTION, "ИРМетод", "ИРМКадастрНомЗУ", "ИРМДоп", "ИРММетодОпредКоорд", "ИРТочностьТочек",
                          "ИРТКадастрНомерЗемУч", "ИРТФормулаСрКвадПог", "ИРТДоп", "ИРТочностьТочекЧастей",
                          "ИРТТКадастрНомерЗемУ", "ИРТТКадастрНомерЧЗУ", "ИРТТФормулаСрКвадПо", "ИРТочностьПлощади",
                          "ИРТПКадастрНомерЗемУ", "ИРТППлощадьЗемУч", "ИРТПФормулаПредПогрП",
                          "ИРТочностьПлощадиЧастей", "ИРТПЧКадастрНЗУ", "ИРТПЧКадастрНЧЗУ", "ИРТПЧПлощадьЧЗУ",
                          "ИРТПЧФормулаПредПогр"]),
    ("ОбразуемыеУчастки", [SECTION, "ОУНомерЗемУч", "ОУТочкиЗемУч", "ОУТНомерТочки", "ОУТочкиX", "ОУТочкиY",
                           "ОУТЗакреплениеТочки", "ОУГраницыЗемУч", "ОУГОт", "ОУГДо", "ОУГГоризонтПроложен",
                           "ОУГОписаниеГраницы", "ОУКадНомПере", "ОУПереКадНом", "ОУПереПлощадь", "ОУПереОбозн",
                           "ОУПереПлощОбозн", "ОУАдрес", "ОУАдресЗемУч", "ОУАдресДоп", "ОУАдресТип",
                           "ОУКатегорияЗемель", "ОУЛесЦель", "ОУВидыИспользованияГрад", "ОУВидИспользованияВидНовый",
                           "ОУВидИспользованияВид", "ОУВидИспользованияВидДок", "ОУВидИспользованияДокументXML",
                           "ОУВидИспользованияДокумент", "ОУУсловНом", "ОУУчНомПрМежТер", "ОУРеестрНомГр",
                           "ОУПлощадьЗемУч", "ОУПлощадьМин", "ОУПлощадьМакс", "ОУНомОКС", "ОУКадастрНомерЗданияТабл",
                           "ОУИныеСведения", "ОУСведСмеж", "ОУСмежХарЗУ", "ОУСмежОбозХ", "ОУТочкиЧастиЗемУч",
                           "ОУЧНомерТочки", "ОУЧастиX", "ОУЧастиY", "ОУЧПримечание", "ОУСведенияОЧастях",
                           "ОУНомерЧасти", "ОУПлощадьЧасти", "ОУПредПогрПлощади", "ОУХарЧасти"]),
    ("ИзмененныеУчастки", [SECTION, "ИУНомОКС", "ИУИныеСведения", "ИУГраницыЧастей", "ИУЧНомерТочки", "ИУЧастиX",
                           "ИУЧастиY", "ИУЧПримечание", "ИУГраницыЧасти", "ИУГНомерТочки", "ИУГX", "ИУГY", "ИУГXУ",
                           "ИУГYУ", "ИУГПримечание", "ИУСведенияОЧастях", "ИУНомерЧасти", "ИУПлощадьЧасти",
                           "ИУПредПогрПлощади", "ИУХарактеристикаЧас"]),
    ("ДоступКУчасткам", [SECTION, "ДУКадастрНомерЗемУч", "ДУДоступЗемУч"]),
    ("УточняемыеУчастки", [SECTION, "УУТипСмежника", "УУТочки", "УУНомерТочки", "УУXS", "УУYS", "УУX", "УУY",
                           "УУЗакреплениеТочки", "УУГраницы", "УУОт", "УУДо", "УУГоризонтПроложение",
                           "УУОписаниеГраницы", "УУПлощадьЗемУч", "УУПлощадьКадастрЗемУ", "УУПлощадьМинМакс",
                           "УУПлощадьМин", "УУПлощадьМакс", "УУНомОКС", "УУКадНомОКС", "УУИныеСведения", "УУСмежные",
                           "УУЕПравообладатель", "УУЕНомераТочек", "УУГраницыЧасти", "УУГНомерТочки", "УУГX", "УУГY",
                           "УУГПримечание", "УУУГраницыЧасти", "УУУГНомерТочки", "УУУГX", "УУУГY", "УУУГXУ", "УУУГYУ",
                           "УУУГПримечание", "УУЧасти", "УУДНомерЧасти", "УУДПлощадьЧасти", "УУДПредПогрПлощади",
                           "УУДХарактеристикаЧас"]),
    ("ОбразуемыеЧасти", [SECTION, "ОбразЧастиА", "ОбразЧастиАО", "ОбразЧастиАХ", "ОбразЧастиАУ", "ОбразЧастиАП",
                         "ОЧГраницыЧасти", "ОЧГНомерТочки", "ОЧГX", "ОЧГY", "ОЧГXУ", "ОЧГYУ", "ОЧГПримечание",
                         "ОбразЧастиБ", "ОбразЧастиБО", "ОбразЧастиБП", "ОбразЧастиБД", "ОбразЧастиБХ"]),
    ("ЗаключениеИнженера", [SECTION, "ЗИ"]),
    ("ГеодезическиеПостроения", [SECTION]),
    ("РасположениеУчастков", [SECTION]),
    ("ЧертежУчастков", [SECTION]),
    ("АбрисыТочек", [SECTION]),
    ("АктСогласования", [SECTION, "АктСогласООт", "АктСогласОДо", "АктСогласК", "АктСогласФ", "АктСогласР",
                         "АктСогласС", "НалРазн", "НалРазнО", "НалРазнК", "СнВозраж", "СнВозражО", "СнВозражК",
                         "СнВозражФ"]),
    ("XML", ["XMLВложПапка"]),
]

UU_TEXT = ("Заполняется обязательно, если уточняется местоположение границы смежного земельного участка; "
           "значение выберите из списка.\n{entries}\nПри выборе значения \"{multi}\" каждый контур вносится в "
           "таблицу координат как новый, без существующих координат.")
TEXTS = {
    (1, "ЗакТип"): "Заполняется обязательно, если вносятся сведения о заказчике кадастровых работ; "
                   "значение выберите из списка.",
    (1, "ЗакДата"): "Заполняется обязательно.",
    "XMLВложПапка": "Папка, в которую помещаются приложенные файлы внутри ZIP-архива; пути к файлам в XML-документе "
                    "начинаются с ее имени.\nЕсли поле пусто, используется папка \"Images\" (пути вида "
                    "\"Images/чертеж.jpg\").\nОдна точка в поле означает, что в XML-документе указываются только "
                    "имена файлов (\"чертеж.jpg\"): так передается XML-файл без ZIP-архива.\nПосле "
                    "переименования папки XML-документ формируется заново.",
}

# Which field and column sets, in order of preference, give the texts of each help set,
# and the schema of the first.
HELP_SETS = {1: ([2, 1, 3], "STD_MP_V04", "STD_MP"), 2: ([5, 4], "MP_v08", "MP")}


def clean_caption(text):
    text = text.strip()
    text = re.sub(r"^[!*\s]+", "", text)
    return text


def sentence(text):
    text = text.strip()
    if not text:
        return ""
    text = text[0].upper() + text[1:]
    return text if text.endswith((".", "!", "?", ")", ":")) else text + "."


def hint_sentence(hint):
    hint = hint.strip()
    if hint.startswith("(") and hint.endswith(")"):
        hint = hint[1:-1]
    return sentence(hint)


class Schema:
    def __init__(self, shared, name, root):
        self.docs, self.facets = {}, {}
        with open(os.path.join(shared, "registry", "paths", name + ".tsv"), encoding="utf-8") as fh:
            for line in fh:
                cols = line.rstrip("\n").split("\t")
                if not cols[0].startswith("/" + root + "/"):
                    continue
                tail = cols[0][len(root) + 1:]
                self.docs[tail] = cols[5] if len(cols) > 5 else ""
                self.facets[tail] = cols[6] if len(cols) > 6 else ""

    def below(self, table, column):
        """The documentation and facets of a column path below a row element of a table."""
        for path in self.docs:
            if path.startswith(table + "/") and path.endswith(column):
                row = path[len(table) + 1:len(path) - len(column)]
                if row and "/" not in row and not row.startswith("@"):
                    return path
        return None


def constraints(facets, dictionaries):
    words = []
    m = re.search(r"maxLength=(\d+)", facets)
    if m:
        words.append(f"не более {m.group(1)} символов")
    m = re.search(r"pattern=([^;]+)", facets)
    if m and "enum" not in facets and "\\s" not in m.group(1):
        words.append(f"по образцу {m.group(1)}")
    m = re.search(r"enum:(\d+)", facets)
    if m:
        base = re.search(r"base=(d[A-Za-z_0-9]+)", facets)
        title = dictionaries.get(base.group(1)) if base else None
        words.append(f"значение из справочника {title or ''}".strip() if base else
                     f"одно из {m.group(1)} значений схемы")
    return ("Ограничения: " + ", ".join(words) + ".") if words else ""


def classifier_words(name, classifiers):
    if name and name in classifiers:
        return f"Значение выбирается из списка \"{name}\" ({classifiers[name]} значений)."
    return ""


def load_classifiers():
    counts = {}
    with open(os.path.join(DESCRIPTIONS, "classifiers_full.txt"), encoding="utf-8") as fh:
        for line in fh:
            if line.strip() and not line.startswith("#"):
                counts[line.split("'", 1)[0]] = counts.get(line.split("'", 1)[0], 0) + 1
    return counts


def load_entries(name):
    out = []
    with open(os.path.join(DESCRIPTIONS, "classifiers_full.txt"), encoding="utf-8") as fh:
        for line in fh:
            items = line.split("'")
            if items[0] == name:
                out.append((items[1], items[2]))
    return out


def make_set(n, shared):
    sets, schema_name, root = HELP_SETS[n]
    schema = Schema(shared, schema_name, root)
    classifiers = load_classifiers()
    fields, columns = {}, {}
    for s in reversed(sets):
        _, records = read_file(os.path.join(DESCRIPTIONS, f"fields_{s}.txt"), FIELD_WIDTH)
        for r in records:
            if r[F["key"]]:
                fields[r[F["key"]]] = (s, r)
        _, records = read_file(os.path.join(DESCRIPTIONS, f"columns_{s}.txt"), COLUMN_WIDTH)
        for r in records:
            columns[r[C["key"]]] = (s, r)
    keys = KEYS_1 if n == 1 else KEYS_2
    out = []
    for owner, owner_keys in keys:
        for key in owner_keys:
            table_caption, parts = "", []
            if key == SECTION:
                parts.append(sentence(f"Раздел \"{SECTION_TITLES.get(owner, owner)}\""))
                element = SECTION_ELEMENTS.get(schema_name, {}).get(owner)
                doc = schema.docs.get(element, "") if element else ""
                if doc:
                    parts.append(sentence(f"В электронном документе: {doc}"))
                parts.append("Поля, отмеченные \"!\", заполняются обязательно; поля, отмеченные \"*\", "
                             "используются для электронного документа.")
            elif (n, key) in TEXTS or key in TEXTS:
                parts.append(TEXTS.get((n, key)) or TEXTS[key])
            elif key == "УУТипСмежника":
                entries = load_entries("dUU")
                parts.append(UU_TEXT.format(entries="\n".join(f"\"{t}\" ({c})" for c, t in entries),
                                            multi=entries[2][1] if len(entries) > 2 else ""))
            elif key in fields:
                _, r = fields[key]
                parts.append(sentence(clean_caption(r[F["caption"]])))
                parts.append(hint_sentence(r[F["hint"]]))
                for path in r[F["xml"]].split():
                    doc = schema.docs.get(path)
                    if doc:
                        parts.append(sentence(f"В электронном документе: {doc}"))
                        parts.append(constraints(schema.facets.get(path, ""), {}))
                        break
                if r[F["kind"]] == "Комбо":
                    parts.append(classifier_words(r[F["ref"]], classifiers))
            elif key in columns:
                _, r = columns[key]
                table = r[C["table"]]
                table_field = fields.get(table)
                table_caption = table_field[1][F["caption"]] if table_field else ""
                parts.append(sentence(clean_caption(r[C["caption"]]) or "Графа таблицы"))
                if table_field and r[C["xml"]]:
                    for table_path in table_field[1][F["xml"]].split():
                        path = schema.below(table_path, r[C["xml"]])
                        if path and schema.docs.get(path):
                            parts.append(sentence(f"В электронном документе: {schema.docs[path]}"))
                            parts.append(constraints(schema.facets.get(path, ""), {}))
                            break
                if r[C["editor"]] == "10":
                    parts.append(classifier_words(r[C["ref"]], classifiers))
            else:
                parts.append("Заполняется по сведениям, имеющимся у кадастрового инженера.")
            # The panel shows a field's caption above its text: the caption opens the text only
            # where nothing else describes the field.
            if key != SECTION and len([p for p in parts if p]) > 1 and (key in fields or key in columns) \
                    and (n, key) not in TEXTS and key not in TEXTS and key != "УУТипСмежника":
                parts = parts[1:]
            text = "\n".join(p for p in parts if p)
            text = text.replace("'", "\"").replace("\t", " ")
            out.append([owner, key, text, table_caption])
    return out


def render(records):
    return "".join(record_line(r) for r in records)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--shared", default=os.path.join(ROOT, "..", "shared"))
    args = parser.parse_args()
    failed = False
    for n, expected in ((1, 194), (2, 223)):
        records = make_set(n, args.shared)
        if len(records) != expected:
            raise Fail(f"help set {n} has {len(records)} records, not {expected}")
        path = os.path.join(DESCRIPTIONS, f"help_{n}.txt")
        header = (f"# Help texts of set {n}, written by tools/content/make_help_texts.py: owner, key (empty for "
                  "a section's own text), text, table caption.\n")
        new = header + render(records)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        if old != new:
            if args.check:
                print(f"would change {os.path.relpath(path, ROOT)}")
                failed = True
            else:
                with open(path, "w", encoding="utf-8", newline="\n") as fh:
                    fh.write(new)
                print(f"wrote {os.path.relpath(path, ROOT)} ({len(records)} records)")
    return 1 if failed else 0


if __name__ == "__main__":
    run(main)
