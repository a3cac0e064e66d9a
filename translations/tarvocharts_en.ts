<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>TAlignPad</name>
    <message>
        <source>Сверху слева</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>Сверху по центру</source>
        <translation>Top center</translation>
    </message>
    <message>
        <source>Сверху справа</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>Посередине слева</source>
        <translation>Middle left</translation>
    </message>
    <message>
        <source>Посередине по центру</source>
        <translation>Middle center</translation>
    </message>
    <message>
        <source>Посередине справа</source>
        <translation>Middle right</translation>
    </message>
    <message>
        <source>Снизу слева</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>Снизу по центру</source>
        <translation>Bottom center</translation>
    </message>
    <message>
        <source>Снизу справа</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>В&amp;ыравнивание </source>
        <translation>&amp;Alignment </translation>
    </message>
</context>
<context>
    <name>TAxisControls</name>
    <message>
        <source>Види&amp;мость</source>
        <translation>&amp;Visible</translation>
    </message>
    <message>
        <source>Мет&amp;ки </source>
        <translation>&amp;Ticks </translation>
    </message>
    <message>
        <source>Дли&amp;на, мм:</source>
        <translation>Le&amp;ngth, mm:</translation>
    </message>
</context>
<context>
    <name>TFontButton</name>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>&amp;Шрифт:</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>%1, %2 пт</source>
        <extracomment>The font&apos;s name and its size in points, as a screen reader says them.</extracomment>
        <translation>%1, %2 pt</translation>
    </message>
</context>
<context>
    <name>TPenGroup</name>
    <message>
        <source>&amp;Линия </source>
        <translation>&amp;Line </translation>
    </message>
    <message>
        <source>Т&amp;олщина, мм:</source>
        <translation>Thic&amp;kness, mm:</translation>
    </message>
    <message>
        <source>Ц&amp;вет:</source>
        <translation>C&amp;olor:</translation>
    </message>
    <message>
        <source>Види&amp;мость</source>
        <translation>Visi&amp;ble</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>Больше</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation>Decrease</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>&quot;Доступная физическая память: &quot;#,###&quot; кБ&quot;</source>
        <extracomment>A number pattern: the quoted parts are copied, #,### is the number grouped by thousands.</extracomment>
        <translation>&quot;Physical memory: &quot;#,###&quot; KB&quot;</translation>
    </message>
    <message>
        <source>О программе %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>© Авторы TarvoCharts</source>
        <translation>© The TarvoCharts authors</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Internet:</source>
        <translation>Internet:</translation>
    </message>
</context>
<context>
    <name>TfrmBarEdit</name>
    <message>
        <source>&amp;Общее</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>Ширин&amp;а, мм:</source>
        <translation>&amp;Width, mm:</translation>
    </message>
    <message>
        <source>В&amp;идимость</source>
        <translation>V&amp;isible</translation>
    </message>
    <message>
        <source>Т&amp;ень в подписях</source>
        <translation>&amp;Shadow in labels</translation>
    </message>
    <message>
        <source>&amp;Заголовок</source>
        <translation>&amp;Header</translation>
    </message>
    <message>
        <source>&amp;Колонтитул</source>
        <translation>&amp;Footer</translation>
    </message>
    <message>
        <source>Т&amp;екст:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Вы&amp;сота, мм:</source>
        <translation>H&amp;eight, mm:</translation>
    </message>
    <message>
        <source>Левая колонка</source>
        <translation>Left column</translation>
    </message>
    <message>
        <source>Правая колонка</source>
        <translation>Right column</translation>
    </message>
</context>
<context>
    <name>TfrmEditBase</name>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmHorzAxisEdit</name>
    <message>
        <source>Горизонтальная ось</source>
        <translation>Horizontal axis</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>За&amp;зор снизу, мм:</source>
        <translation>Bottom g&amp;ap, mm:</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Формат &amp;значения:</source>
        <translation>&amp;Value format:</translation>
    </message>
    <message>
        <source>Формат % р&amp;оста:</source>
        <translation>&amp;Growth format:</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>Русский</source>
        <extracomment>The language&apos;s own name, the same in every interface language.</extracomment>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>The language&apos;s own name, the same in every interface language.</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>&amp;Язык интерфейса:</source>
        <translation>Interface &amp;language:</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language changes the next time the program starts.</translation>
    </message>
</context>
<context>
    <name>TfrmTableEdit</name>
    <message>
        <source>Таблица данных</source>
        <translation>Data table</translation>
    </message>
    <message>
        <source>&amp;Общее</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>О&amp;тступ снизу, мм:</source>
        <translation>Bottom &amp;margin, mm:</translation>
    </message>
    <message>
        <source>За&amp;зор, мм:</source>
        <translation>&amp;Row gap, mm:</translation>
    </message>
    <message>
        <source>В&amp;идимость</source>
        <translation>V&amp;isible</translation>
    </message>
    <message>
        <source>&amp;Линии выноски </source>
        <translation>&amp;Leader lines </translation>
    </message>
    <message>
        <source>То&amp;лщина, мм:</source>
        <translation>Thic&amp;kness, mm:</translation>
    </message>
    <message>
        <source>&amp;Заголовки</source>
        <translation>&amp;Titles</translation>
    </message>
    <message>
        <source>Ширина &amp;ячейки, мм:</source>
        <translation>Cell &amp;width, mm:</translation>
    </message>
    <message>
        <source>Высота яче&amp;йки, мм:</source>
        <translation>Cell h&amp;eight, mm:</translation>
    </message>
    <message>
        <source>&amp;Значения</source>
        <translation>&amp;Values</translation>
    </message>
    <message>
        <source>Шири&amp;на данных, мм:</source>
        <translation>Value box &amp;width, mm:</translation>
    </message>
</context>
<context>
    <name>TfrmTarvoChartEdit</name>
    <message>
        <source>Область диаграммы</source>
        <translation>Chart area</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Ш&amp;ирина, мм:</source>
        <translation>&amp;Width, mm:</translation>
    </message>
    <message>
        <source>Отступ с&amp;верху колонок, мм:</source>
        <translation>Margin &amp;above columns, mm:</translation>
    </message>
    <message>
        <source>В&amp;ысота, мм:</source>
        <translation>&amp;Height, mm:</translation>
    </message>
    <message>
        <source>Отступ с&amp;права, мм:</source>
        <translation>&amp;Right margin, mm:</translation>
    </message>
    <message>
        <source>&amp;Цвет:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Разре&amp;шение, т/мм:</source>
        <translation>Re&amp;solution, dots/mm:</translation>
    </message>
</context>
<context>
    <name>TfrmTitleEdit</name>
    <message>
        <source>Заголовок диаграммы</source>
        <translation>Chart title</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Т&amp;екст:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Вы&amp;сота, мм:</source>
        <translation>H&amp;eight, mm:</translation>
    </message>
</context>
<context>
    <name>TfrmVertAxisEdit</name>
    <message>
        <source>Вертикальная ось</source>
        <translation>Vertical axis</translation>
    </message>
    <message>
        <source>За&amp;зор слева, мм:</source>
        <translation>Left g&amp;ap, mm:</translation>
    </message>
    <message>
        <source>Ша&amp;г:</source>
        <translation>&amp;Step:</translation>
    </message>
    <message>
        <source>Общее</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Подписи</source>
        <translation>Labels</translation>
    </message>
</context>
<context>
    <name>TfrmWallsEdit</name>
    <message>
        <source>Область построения</source>
        <translation>Plot area</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>&amp;Цвет:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Види&amp;мость</source>
        <translation>&amp;Visible</translation>
    </message>
</context>
</TS>
