#!/usr/bin/env python3
# Writes docs/EXPORT_UNMAPPED.md: every field and column record of set 5 that holds a value
# but has no XML path, with the reason MP_v08 has no place for it, judged by the record's
# section, kind and link. Run from the repository's root; "list" prints the records that got
# only the general reason instead.
import sys
def recs(path, w):
    out=[]
    for line in open(path, encoding='utf-8'):
        line=line.rstrip('\n')
        if not line or line.startswith('#'): continue
        out.append(line.split("'")[:w])
    return out
F=recs('src/model/resources/descriptions/fields_5.txt',19)
C=recs('src/model/resources/descriptions/columns_5.txt',14)
fieldkeys={f[1]:f for f in F if f[1]}
paths={f[1] for f in F if f[8]}
def cap(s):
    s=s.strip()
    while s and s[0] in '!*': s=s[1:].strip()
    return s.rstrip(':').replace('|','/')
noxml={'XML':'сведения пакета и заявления, а не межевого плана','АктСдачи':'печатный акт сдачи-приемки, в электронный документ не входит',
 'Извещение':'печатное извещение о согласовании, в электронный документ не входит','СхемаКПТ':'сведения схемы расположения на КПТ: выгружаются в её собственный документ (SchemaParcels)',
 'СхемаМежЗн':'печатная схема межевых знаков, в электронный документ не входит'}
rows=[]
other=[]
for f in F:
    key,kind,path=f[1],f[4],f[8]
    if not key or kind=='Разделитель' or path: continue
    sec=f[0]; link=f[12]
    special={'ЗИ':'выгружается в Conclusion, пока расчет (F9) не составил полное заключение (ЗИПолный, путь /Conclusion)',
             'УУЭтоСмежник':'выбирает элемент уточняемого участка (ExistParcel, SpecifyRelatedParcel, SpecifyParcelApproximal, ExistEZ)',
             'УУТипСмежника':'выбирает, куда пишутся точки смежного участка (AllBorder, ChangeBorder, Contours, DeleteAllBorder)',
             'МПВерсияXML':'выбирает поколение документа (MP версии 08, 06 или STD_MP)',
             'ИДСистемаКоординат':'система координат старших поколений; в "Версии 08" системы перечислены в таблице «Системы координат», откуда берется код системы участка'}
    if key in special: r=special[key]
    elif sec=='Содержание': r='настройка программы: меняет её работу, в документ не входит'
    elif sec in noxml: r=noxml[sec]
    elif kind=='Расчет': r='вычисляется программой для печатного документа'
    elif link in fieldkeys and fieldkeys[link][8]: r='текст для печати сведений поля «%s», которые выгружаются этим полем'%cap(fieldkeys[link][2] or link)
    elif kind in('Таблица','ТаблицаН'): r='таблица печатного документа или расчетов; в MP_v08 для неё нет элемента'
    elif kind=='Обзор': r='файл шаблона или изображения печатного документа'
    elif kind in ('Шрифт','Цвет'): r='оформление печатного документа'
    elif kind=='ТекстН': r='служебное значение программы (поле не показывается); в MP_v08 для него нет элемента'
    elif kind.startswith('Галочка'): r='выбор для печати или расчета; в MP_v08 для него нет элемента'
    else:
        r='сведения печатного документа; в MP_v08 для них нет элемента'; other.append((sec,key,kind,cap(f[2])))
    rows.append(('поле',sec,key,cap(f[2]),r))
tables={f[1]:f for f in F if f[4] in('Таблица','ТаблицаН')}
for c in C:
    t=tables.get(c[1]); key=c[2]
    if not key or c[10] or not t or not t[8]: continue
    caps=[cap(x[3]) for x in C if x[1]==c[1]]
    pointTable=any(x.startswith(('X','Х')) for x in caps) and any(x.startswith(('Y','У')) for x in caps)
    if t[8].endswith('/Borders') and c[2]==[x for x in C if x[1]==c[1]][0][2]: r='точка, от которой идет часть границы: задает @Point1 элемента Border'
    elif t[8].endswith('/Borders') and c[2]==[x for x in C if x[1]==c[1]][1][2]: r='точка, до которой идет часть границы: задает @Point2 элемента Border'
    elif pointTable: r='сведения о точке: записываются в ее элемент контура (SpelementUnit, Ordinate) по смыслу графы, без пути'
    elif 'Вид части' in cap(c[3]): r='выбирает элемент части: образуемая, изменяемая или неизменяемая (NewSubParcel, ExistSubParcel, InvariableSubParcel)'
    elif c[5]=='20': r='текст для печати; сведения строки выгружаются из скрытой графы, которую пишет редактор'
    elif c[8] and ' ' not in c[8].strip() and c[4]=='0' or (c[4]=='0' and c[8]): r='сведения строки, записанные редактором (XML): вставляются в элемент строки целиком'
    elif c[4]=='-1': r='служебная графа без места в таблице'
    elif c[4]=='0': r='скрытая служебная графа'
    else:
        r='графа печатного документа или расчетов; в MP_v08 для неё нет элемента'; other.append((c[1],key,'col',cap(c[3])))
    rows.append(('графа',c[1],key,cap(c[3]),r))
if 'list' in sys.argv:
    for o in other: print(*o)
    print(len(rows)); sys.exit()
out=open('docs/EXPORT_UNMAPPED.md','w',encoding='utf-8')
out.write('''# Values of a "Версия 08" plan without a place in the electronic document

The plan's electronic document is written from the XML paths of the description (item 8 of
the field records, item 10 of the column records, set 5). Every field and column of set 5
that holds a value but has no path is listed here with the reason the registry's schema
MP_v08 has no place for it: a setting of the program, a print-only document or text, a value
the program computes for printing, or a value of another document. The test
`UnmappedRecords.TableIsInStepWithTheDescriptions` (tests/export) fails when a record gains or
loses a path without this table following; `tools/make_export_unmapped.py` writes it anew.

| запись | раздел или таблица | ключ | подпись | почему нет пути в MP_v08 |
|---|---|---|---|---|
''')
for r in rows:
    out.write('| %s | %s | `%s` | %s | %s |\n'%r)
print(len(rows))
