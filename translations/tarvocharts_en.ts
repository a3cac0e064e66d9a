<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CategoryRows</name>
    <message>
        <source>Категория</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Значение 1</source>
        <translation>Value 1</translation>
    </message>
    <message>
        <source>Значение 2</source>
        <translation>Value 2</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>лишние ячейки после столбца &quot;%1&quot;</source>
        <translation>cells beyond the column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 в столбце &quot;%2&quot; не число</source>
        <translation>%1 in the column &quot;%2&quot; is not a number</translation>
    </message>
    <message>
        <source>число %1 в столбце &quot;%2&quot; выходит за пределы диапазона</source>
        <translation>the number %1 in the column &quot;%2&quot; is out of range</translation>
    </message>
    <message>
        <source>Строка %1: %2.</source>
        <translation>Row %1: %2.</translation>
    </message>
    <message>
        <source>Еще строк с ошибками: %1.</source>
        <translation>Other rows with errors: %1.</translation>
    </message>
</context>
<context>
    <name>ChartFile</name>
    <message>
        <source>Формат файла &quot;%1&quot; не TarvoChart</source>
        <translation>The file &quot;%1&quot; is not in the TarvoChart format</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; содержит слишком много категорий: %2, допустимо не более %3</source>
        <translation>The file &quot;%1&quot; holds too many categories: %2, at most %3 are allowed</translation>
    </message>
    <message>
        <source>В файле &quot;%1&quot; есть недопустимые для UTF-8 байты: они заменены знаком &quot;�&quot;</source>
        <translation>The file &quot;%1&quot; holds bytes that are not valid UTF-8: each was replaced by &quot;�&quot;</translation>
    </message>
</context>
<context>
    <name>EmfStream</name>
    <message>
        <source>Текст слишком длинный для расширенного метафайла</source>
        <translation>A text is too long for an enhanced metafile</translation>
    </message>
    <message>
        <source>Рисунок слишком велик, чтобы сохранить его как расширенный метафайл</source>
        <translation>The picture is too large to be saved as an enhanced metafile</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Cannot read &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>FontResolver</name>
    <message>
        <source>Шрифты не могут быть измерены</source>
        <translation>The fonts cannot be measured</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; слишком велик: больше %2</source>
        <translation>The file &quot;%1&quot; is too large: more than %2</translation>
    </message>
    <message>
        <source>%1 строк</source>
        <translation>%1 lines</translation>
    </message>
</context>
<context>
    <name>NumberEntry</name>
    <message>
        <source>Число &quot;%1&quot; выходит за пределы диапазона</source>
        <translation>The number &quot;%1&quot; is out of range</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не число</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>недостаточно памяти для изображения %1 × %2 пикселей</source>
        <translation>not enough memory for an image of %1 × %2 pixels</translation>
    </message>
    <message>
        <source>не удалось закодировать изображение</source>
        <translation>the image could not be encoded</translation>
    </message>
    <message>
        <source>изображение PNG</source>
        <translation>the PNG image</translation>
    </message>
    <message>
        <source>неизвестный тип файла, ожидается .png, .svg или .pdf</source>
        <translation>unknown file type, expected .png, .svg or .pdf</translation>
    </message>
</context>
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
    <name>TAppSettings</name>
    <message>
        <source>Настройки не прочитаны и не будут сохранены: &quot;%1&quot; — не обычный файл</source>
        <translation>The settings were not read and will not be saved: &quot;%1&quot; is not a regular file</translation>
    </message>
</context>
<context>
    <name>TAppearanceMenu</name>
    <message>
        <source>Стандартный</source>
        <translation>Standard</translation>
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
    <name>TCategoryCommands</name>
    <message>
        <source>Последняя категория не может быть удалена!</source>
        <translation>The last category cannot be deleted!</translation>
    </message>
    <message>
        <source>Категория не вставлена: в диаграмме может быть не более %1 категорий</source>
        <translation>The category was not inserted: a chart holds at most %1 categories</translation>
    </message>
</context>
<context>
    <name>TCategoryGrid</name>
    <message>
        <source>Категории</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>%1: в ячейке осталось прежнее значение</source>
        <translation>%1: the cell keeps its value</translation>
    </message>
    <message>
        <source>ввод в ячейку «%1»</source>
        <translation>typing in “%1”</translation>
    </message>
    <message>
        <source>изменение «%1»</source>
        <translation>change of “%1”</translation>
    </message>
</context>
<context>
    <name>TCategoryGridModel</name>
    <message>
        <source>Категория</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Значение 1</source>
        <translation>Value 1</translation>
    </message>
    <message>
        <source>Значение 2</source>
        <translation>Value 2</translation>
    </message>
    <message>
        <source>Цвет 1</source>
        <translation>Color 1</translation>
    </message>
    <message>
        <source>Цвет 2</source>
        <translation>Color 2</translation>
    </message>
    <message>
        <source>Градиентная заливка</source>
        <translation>Gradient fill</translation>
    </message>
    <message>
        <source>Ориентация заливки</source>
        <translation>Fill direction</translation>
    </message>
    <message>
        <source>Видимость в колонке</source>
        <translation>Visible in column</translation>
    </message>
    <message>
        <source>Подписи</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>% роста</source>
        <translation>Growth %</translation>
    </message>
    <message>
        <source>Цвет в таблице</source>
        <translation>Table color</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Горизонтальная</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Вертикальная</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>В левой колонке</source>
        <translation>In the left column</translation>
    </message>
    <message>
        <source>В правой колонке</source>
        <translation>In the right column</translation>
    </message>
    <message>
        <source>В обеих колонках</source>
        <translation>In both columns</translation>
    </message>
    <message>
        <source>Нет</source>
        <comment>no labels</comment>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>TChartDocument</name>
    <message>
        <source>Без имени</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Шаг меток по вертикальной оси теперь выбирается автоматически: с шагом %1 меток было бы %2</source>
        <translation>The vertical axis now chooses its tick step itself: at the step of %1 there would be %2 ticks</translation>
    </message>
    <message>
        <source>изменение диаграммы</source>
        <translation>change of the chart</translation>
    </message>
    <message>
        <source>импорт CSV</source>
        <translation>CSV import</translation>
    </message>
    <message>
        <source>вставка категории</source>
        <translation>insert category</translation>
    </message>
    <message>
        <source>удаление категории</source>
        <translation>delete category</translation>
    </message>
    <message>
        <source>перемещение категории вверх</source>
        <translation>move category up</translation>
    </message>
    <message>
        <source>перемещение категории вниз</source>
        <translation>move category down</translation>
    </message>
    <message>
        <source>реверс цвета</source>
        <translation>reverse colors</translation>
    </message>
    <message>
        <source>реверс значений</source>
        <translation>reverse values</translation>
    </message>
    <message>
        <source>вставка из буфера</source>
        <translation>paste</translation>
    </message>
</context>
<context>
    <name>TClipboardCommands</name>
    <message>
        <source>Данные не вставлены: два столбца ячеек не помещаются начиная со столбца &quot;Значение 2&quot;</source>
        <translation>Nothing was pasted: two columns of cells do not fit from the column &quot;Value 2&quot; on</translation>
    </message>
    <message>
        <source>Данные не вставлены: не все строки из буфера обмена читаются как категории (название, значение 1, значение 2).</source>
        <translation>Nothing was pasted: not every row on the clipboard reads as a category (title, value 1, value 2).</translation>
    </message>
    <message>
        <source>Данные не вставлены: в диаграмме может быть не более %1 категорий</source>
        <translation>Nothing was pasted: a chart can hold at most %1 categories</translation>
    </message>
</context>
<context>
    <name>TEditorCommandLine</name>
    <message>
        <source>Редактор двухколоночных сравнительных диаграмм. Без файла начинает новую диаграмму.</source>
        <translation>Editor of two-column comparison charts. Without a file it starts a new chart.</translation>
    </message>
    <message>
        <source>файл диаграммы, который открыть; &quot;--&quot; перед именем, начинающимся с дефиса</source>
        <translation>the chart file to open; &quot;--&quot; before a name that begins with a dash</translation>
    </message>
</context>
<context>
    <name>TElementCommands</name>
    <message>
        <source>свойства области диаграммы</source>
        <translation>chart area properties</translation>
    </message>
    <message>
        <source>свойства области построения</source>
        <translation>plot area properties</translation>
    </message>
    <message>
        <source>свойства заголовка</source>
        <translation>chart title properties</translation>
    </message>
    <message>
        <source>свойства левой колонки</source>
        <translation>left column properties</translation>
    </message>
    <message>
        <source>свойства правой колонки</source>
        <translation>right column properties</translation>
    </message>
    <message>
        <source>свойства таблицы данных</source>
        <translation>data table properties</translation>
    </message>
    <message>
        <source>свойства горизонтальной оси</source>
        <translation>horizontal axis properties</translation>
    </message>
    <message>
        <source>свойства вертикальной оси</source>
        <translation>vertical axis properties</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Сохранить изменения в документе &quot;%1&quot;?</source>
        <translation>Save the changes to the document &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Enhanced Metafiles (*.emf)</source>
        <translation>Enhanced Metafiles (*.emf)</translation>
    </message>
    <message>
        <source>Scalable Vector Graphics (*.svg)</source>
        <translation>Scalable Vector Graphics (*.svg)</translation>
    </message>
    <message>
        <source>Portable Document Format (*.pdf)</source>
        <translation>Portable Document Format (*.pdf)</translation>
    </message>
    <message>
        <source>Portable Network Graphics (*.png)</source>
        <translation>Portable Network Graphics (*.png)</translation>
    </message>
    <message>
        <source>Файлы диаграмм (*.dtx)</source>
        <translation>Chart files (*.dtx)</translation>
    </message>
    <message>
        <source>Сохранить график как</source>
        <translation>Save picture as</translation>
    </message>
    <message>
        <source>Разрешение PNG, точек на дюйм:</source>
        <translation>PNG resolution, dots per inch:</translation>
    </message>
    <message>
        <source>Импорт CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV и TSV (*.csv *.tsv *.txt);;Все файлы (*)</source>
        <translation>CSV and TSV tables (*.csv *.tsv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>В файле &quot;%1&quot; нет ни одной категории</source>
        <translation>The file &quot;%1&quot; holds no category</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не импортирован: ни одна его строка не читается как категория (название, значение 1, значение 2).</source>
        <translation>The file &quot;%1&quot; was not imported: none of its rows reads as a category (title, value 1, value 2).</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; импортирован без строк, которые не читаются как категории (название, значение 1, значение 2); категорий в диаграмме: %2.</source>
        <translation>The file &quot;%1&quot; was imported without the rows that do not read as categories (title, value 1, value 2); categories in the chart: %2.</translation>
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
    <name>THistoryCommands</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A command of the Edit menu and the step it undoes or redoes.</extracomment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>&amp;Новый</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Новый|Создать новую диаграмму</source>
        <translation>New|Create a new chart</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Открыть|Открыть файл диаграммы</source>
        <translation>Open|Open a chart file</translation>
    </message>
    <message>
        <source>&amp;Импорт CSV...</source>
        <translation>&amp;Import CSV...</translation>
    </message>
    <message>
        <source>Импорт CSV|Создать диаграмму из таблицы в файле CSV или TSV</source>
        <translation>Import CSV|Create a chart from a table in a CSV or TSV file</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить|Сохранить диаграмму в файл</source>
        <translation>Save|Save the chart to a file</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>Сохранить как|Сохранить диаграмму в новый файл</source>
        <translation>Save as|Save the chart to a new file</translation>
    </message>
    <message>
        <source>Сохранить &amp;график как...</source>
        <translation>Save pic&amp;ture as...</translation>
    </message>
    <message>
        <source>Сохранить график в файл</source>
        <translation>Save the chart&apos;s picture to a file</translation>
    </message>
    <message>
        <source>&amp;Печать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Печать|Вывести на принтер график диаграммы</source>
        <translation>Print|Print the chart&apos;s picture</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Выход|Выход из программы</source>
        <translation>Exit|Exit the program</translation>
    </message>
    <message>
        <source>Вст&amp;авить категорию</source>
        <translation>&amp;Insert category</translation>
    </message>
    <message>
        <source>Вставить категорию|Вставить новую категорию</source>
        <translation>Insert category|Insert a new category</translation>
    </message>
    <message>
        <source>Удал&amp;ить категорию</source>
        <translation>&amp;Delete category</translation>
    </message>
    <message>
        <source>Удалить категорию|Удалить выделенную категорию</source>
        <translation>Delete category|Delete the selected category</translation>
    </message>
    <message>
        <source>Переместить &amp;вверх</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Переместить вверх|Переместить выделенную категорию вверх</source>
        <translation>Move up|Move the selected category up</translation>
    </message>
    <message>
        <source>Переместить в&amp;низ</source>
        <translation>Move do&amp;wn</translation>
    </message>
    <message>
        <source>Переместить вниз|Переместить выделенную категорию вниз</source>
        <translation>Move down|Move the selected category down</translation>
    </message>
    <message>
        <source>Реверс &amp;цвета</source>
        <translation>Reverse &amp;colors</translation>
    </message>
    <message>
        <source>Реверс цвета|Поменять местами цвета для выделенной категории</source>
        <translation>Reverse colors|Swap the two colors of the selected category</translation>
    </message>
    <message>
        <source>Реверс &amp;значений</source>
        <translation>Reverse &amp;values</translation>
    </message>
    <message>
        <source>Реверс значений|Поменять местами значения для выделенной категории</source>
        <translation>Reverse values|Swap the two values of the selected category</translation>
    </message>
    <message>
        <source>&amp;Копировать график</source>
        <translation>Cop&amp;y picture</translation>
    </message>
    <message>
        <source>Копировать график|Копировать график в буфер обмена</source>
        <translation>Copy picture|Copy the chart&apos;s picture to the clipboard</translation>
    </message>
    <message>
        <source>Вставить из &amp;буфера</source>
        <translation>&amp;Paste from clipboard</translation>
    </message>
    <message>
        <source>Вставить из буфера|Вставить ячейки таблицы из буфера обмена с текущей строки</source>
        <translation>Paste from clipboard|Paste table cells from the clipboard, starting at the current row</translation>
    </message>
    <message>
        <source>&amp;Параметры...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>Ув&amp;еличить</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Увеличить масштаб изображения</source>
        <translation>Show the picture larger</translation>
    </message>
    <message>
        <source>Уме&amp;ньшить</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>Уменьшить масштаб изображения</source>
        <translation>Show the picture smaller</translation>
    </message>
    <message>
        <source>Без &amp;масштабирования</source>
        <translation>Actual &amp;size</translation>
    </message>
    <message>
        <source>Без масштабирования</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Область &amp;диаграммы...</source>
        <translation>&amp;Chart area...</translation>
    </message>
    <message>
        <source>Свойства области диаграммы</source>
        <translation>Properties of the chart area</translation>
    </message>
    <message>
        <source>Область п&amp;остроения...</source>
        <translation>&amp;Plot area...</translation>
    </message>
    <message>
        <source>Свойства области построения</source>
        <translation>Properties of the plot area</translation>
    </message>
    <message>
        <source>&amp;Заголовок...</source>
        <translation>&amp;Title...</translation>
    </message>
    <message>
        <source>Свойства заголовка</source>
        <translation>Properties of the chart title</translation>
    </message>
    <message>
        <source>&amp;Левая колонка...</source>
        <translation>&amp;Left column...</translation>
    </message>
    <message>
        <source>Свойства левой колонки</source>
        <translation>Properties of the left column</translation>
    </message>
    <message>
        <source>&amp;Правая колонка...</source>
        <translation>&amp;Right column...</translation>
    </message>
    <message>
        <source>Свойства правой колонки</source>
        <translation>Properties of the right column</translation>
    </message>
    <message>
        <source>&amp;Таблица...</source>
        <translation>T&amp;able...</translation>
    </message>
    <message>
        <source>Свойства таблицы данных</source>
        <translation>Properties of the data table</translation>
    </message>
    <message>
        <source>&amp;Горизонтальная ось...</source>
        <translation>&amp;Horizontal axis...</translation>
    </message>
    <message>
        <source>Свойства горизонтальной оси</source>
        <translation>Properties of the horizontal axis</translation>
    </message>
    <message>
        <source>&amp;Вертикальная ось...</source>
        <translation>&amp;Vertical axis...</translation>
    </message>
    <message>
        <source>Свойства вертикальной оси</source>
        <translation>Properties of the vertical axis</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Копировать как в&amp;ектор</source>
        <translation>Copy as v&amp;ector</translation>
    </message>
    <message>
        <source>Копировать как вектор|Копировать график в буфер обмена только как векторный рисунок (EMF и SVG)</source>
        <translation>Copy as vector|Copy the chart&apos;s picture to the clipboard as a vector drawing only (EMF and SVG)</translation>
    </message>
    <message>
        <source>По &amp;размеру окна</source>
        <translation>&amp;Fit to window</translation>
    </message>
    <message>
        <source>По размеру окна|Показать диаграмму в окне целиком</source>
        <translation>Fit to window|Show the whole chart in the window</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>U&amp;ndo</translation>
    </message>
    <message>
        <source>Отменить|Отменить последнее действие</source>
        <translation>Undo|Undo the last action</translation>
    </message>
    <message>
        <source>Пов&amp;торить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Повторить|Повторить отменённое действие</source>
        <translation>Redo|Redo the action last undone</translation>
    </message>
</context>
<context>
    <name>TNumberField</name>
    <message>
        <source>&quot;%1&quot; не является допустимым числом</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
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
    <name>TPreviewPane</name>
    <message>
        <source>Просмотр диаграммы</source>
        <translation>Chart preview</translation>
    </message>
    <message>
        <source>Диаграмма</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>TPrintCommand</name>
    <message>
        <source>Не удалось начать печать на &quot;%1&quot;</source>
        <translation>Cannot start printing on &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>TRecoveryCopy</name>
    <message>
        <source>Не удалось создать папку &quot;%1&quot;: %2</source>
        <translation>Unable to create the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не папка пользователя: в ней ничего не записывается</source>
        <translation>&quot;%1&quot; is not a folder of the user&apos;s own: nothing is written into it</translation>
    </message>
    <message>
        <source>Не удалось создать файл &quot;%1&quot;: %2</source>
        <translation>Unable to create the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;</source>
        <translation>Unable to write the file &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>TRecoveryOffer</name>
    <message>
        <source>Копия диаграммы &quot;%1&quot; не восстановлена: %2. Она остаётся в папке &quot;%3&quot;.</source>
        <translation>The copy of the chart &quot;%1&quot; was not restored: %2. It stays in the folder &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>TRecoveryWriter</name>
    <message>
        <source>Копия для восстановления не записана: %1</source>
        <translation>The recovery copy was not written: %1</translation>
    </message>
</context>
<context>
    <name>TRenderCommandLine</name>
    <message>
        <source>Каждый файл вывода записывается в формате, который называет его расширение.</source>
        <translation>Each output file is written in the format its extension names.</translation>
    </message>
    <message>
        <source>файл вывода: .emf, .png, .svg или .pdf; &quot;--&quot; перед файлами, чьи имена начинаются с дефиса</source>
        <translation>an output file: .emf, .png, .svg or .pdf; &quot;--&quot; before files whose names begin with a dash</translation>
    </message>
    <message>
        <source>вывести записи рисунка на стандартный вывод</source>
        <translation>write the picture&apos;s records to standard output</translation>
    </message>
    <message>
        <source>шаблон чисел значений, итогов и подписей шкалы</source>
        <translation>number pattern of values, totals and tick labels</translation>
    </message>
    <message>
        <source>шаблон чисел процентов роста</source>
        <translation>number pattern of growth percentages</translation>
    </message>
    <message>
        <source>с --format: записать файлы в папку DIR</source>
        <translation>with --format: write the files into DIR instead</translation>
    </message>
    <message>
        <source>файл диаграммы; с --format — каждый файл диаграммы</source>
        <translation>the chart file to render; with --format, every chart file to render</translation>
    </message>
    <message>
        <source>отрисовать содержимое новой диаграммы</source>
        <translation>render the contents of a new chart</translation>
    </message>
    <message>
        <source>обвести область диаграммы, как в окне просмотра</source>
        <translation>outline the chart area as the preview does</translation>
    </message>
    <message>
        <source>PNG с N точками на дюйм размера диаграммы (по умолчанию пиксель на восемь точек рисунка, как в окне просмотра при 100%)</source>
        <translation>PNG at N dots per inch of the chart&apos;s size (default: one pixel for eight drawing points, as the preview shows it at 100%)</translation>
    </message>
    <message>
        <source>записать диаграмму обратно в файл диаграммы</source>
        <translation>write the chart back as a chart file</translation>
    </message>
    <message>
        <source>отрисовать каждую данную диаграмму в ИМЯ.F рядом с ней</source>
        <translation>render every chart given into NAME.F beside it</translation>
    </message>
</context>
<context>
    <name>TRenderer</name>
    <message>
        <source>Не удалось измерить шрифты диаграммы: нет программы %1</source>
        <translation>Cannot measure the chart&apos;s fonts: %1 is missing</translation>
    </message>
    <message>
        <source>Не удалось измерить шрифты диаграммы: %1 завершилась с ошибкой</source>
        <translation>Cannot measure the chart&apos;s fonts: %1 failed</translation>
    </message>
    <message>
        <source>Не удалось записать файлы PNG, SVG или PDF: нет программы %1</source>
        <translation>Cannot write PNG, SVG or PDF files: %1 is missing</translation>
    </message>
    <message>
        <source>Не удалось запустить %1: %2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>Не удалось измерить шрифты диаграммы</source>
        <translation>Cannot measure the chart&apos;s fonts</translation>
    </message>
    <message>
        <source>не в этой сборке программы</source>
        <translation>not in this build of the program</translation>
    </message>
    <message>
        <source>--dpi требует целого числа от %1 до %2</source>
        <translation>--dpi needs a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>%1 требует значения</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>--format принимает emf, png, svg или pdf</source>
        <translation>--format takes emf, png, svg or pdf</translation>
    </message>
    <message>
        <source>--format принимает файлы диаграмм, а не --new, --dump или --save</source>
        <translation>--format takes chart files, not --new, --dump or --save</translation>
    </message>
    <message>
        <source>--format требует хотя бы одного файла диаграммы</source>
        <translation>--format needs at least one chart file</translation>
    </message>
    <message>
        <source>--output-dir используется только с --format</source>
        <translation>--output-dir goes with --format</translation>
    </message>
    <message>
        <source>укажите либо файл диаграммы, либо --new</source>
        <translation>give either a chart file or --new</translation>
    </message>
    <message>
        <source>нечего выводить: укажите --dump, --save или файл вывода</source>
        <translation>no output: give --dump, --save or an output file</translation>
    </message>
    <message>
        <source>неизвестный тип файла, ожидается .emf, .png, .svg или .pdf</source>
        <translation>unknown file type, expected .emf, .png, .svg or .pdf</translation>
    </message>
    <message>
        <source>Не удалось вывести записи рисунка на стандартный вывод</source>
        <translation>Cannot write the dump to standard output</translation>
    </message>
    <message>
        <source>это имя получают две диаграммы, ничего не записано</source>
        <translation>two charts give this name, nothing was written</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»</source>
        <translation>Cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Использование: tarvocharts-render (CHART.dtx | --new) [--framed] [--dump]
                                  [--num-format P] [--growth-format P] [--dpi N]
                                  [--save OUT.dtx] [OUT.emf|OUT.png|OUT.svg|OUT.pdf]...
               tarvocharts-render --format emf|png|svg|pdf [--output-dir DIR] [--framed]
                                  [--num-format P] [--growth-format P] [--dpi N]
                                  CHART.dtx...

</source>
        <translation>Usage: tarvocharts-render (CHART.dtx | --new) [--framed] [--dump] [--num-format P]
                          [--growth-format P] [--dpi N] [--save OUT.dtx]
                          [OUT.emf|OUT.png|OUT.svg|OUT.pdf]...
       tarvocharts-render --format emf|png|svg|pdf [--output-dir DIR] [--framed]
                          [--num-format P] [--growth-format P] [--dpi N] CHART.dtx...

</translation>
    </message>
    <message>
        <source>это тот же файл, что и диаграмма «%1», ничего не записано</source>
        <translation>it is the same file as the chart &quot;%1&quot;, nothing was written</translation>
    </message>
</context>
<context>
    <name>TSkinManager</name>
    <message>
        <source>TheFrog (внутренний)</source>
        <translation>TheFrog (built-in)</translation>
    </message>
    <message>
        <source>XPLuna (внутренний)</source>
        <translation>XPLuna (built-in)</translation>
    </message>
    <message>
        <source>Beijing (внутренний)</source>
        <translation>Beijing (built-in)</translation>
    </message>
    <message>
        <source>Acryl (внутренний)</source>
        <translation>Acryl (built-in)</translation>
    </message>
</context>
<context>
    <name>TStdDialogs</name>
    <message>
        <source>Черный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Бордовый</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Зеленый</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Оливковый</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Темно-синий</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Сине-зеленый</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Серый</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Серебристый</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Лайм</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Желтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фуксия</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Другой</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>&amp;Цвет:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; доступен только для чтения.
Выберите другой файл.</source>
        <translation>The file &quot;%1&quot; is read-only.
Choose another file.</translation>
    </message>
</context>
<context>
    <name>TTarvoApplication</name>
    <message>
        <source>Недостаточно памяти</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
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
    <name>TabularText</name>
    <message>
        <source>Файл &quot;%1&quot; слишком велик: допустимо не более %2 МБ</source>
        <translation>The file &quot;%1&quot; is too large: at most %2 MB can be read</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не прочитан: это не обычный файл, а канал или устройство</source>
        <translation>The file &quot;%1&quot; was not read: it is no regular file but a pipe or a device</translation>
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
    <name>TfrmMain</name>
    <message>
        <source>Д&amp;анные</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>Прос&amp;мотр</source>
        <translation>P&amp;review</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Оф&amp;ормление</source>
        <translation>&amp;Appearance</translation>
    </message>
    <message>
        <source>&amp;Свойства</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Изменен</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Другие команды</source>
        <translation>More commands</translation>
    </message>
    <message>
        <source>Команды данных</source>
        <translation>Data commands</translation>
    </message>
    <message>
        <source>Команды просмотра</source>
        <translation>Preview commands</translation>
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
    <name>TfrmRecovery</name>
    <message>
        <source>Восстановление диаграмм</source>
        <translation>Chart Recovery</translation>
    </message>
    <message>
        <source>Программа завершилась, не сохранив изменения этих диаграмм.
Их &amp;копии можно восстановить:</source>
        <translation>The program ended without saving the changes of these charts.
Their &amp;copies can be restored:</translation>
    </message>
    <message>
        <source>Диаграмма</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Время копии</source>
        <translation>Copied at</translation>
    </message>
    <message>
        <source>Копии диаграмм</source>
        <translation>Chart copies</translation>
    </message>
    <message>
        <source>&amp;Восстановить</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Позже</source>
        <translation>&amp;Later</translation>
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
    <message>
        <source>&amp;Автоматически</source>
        <translation>A&amp;utomatic</translation>
    </message>
    <message>
        <source>Шаг не целый; чтобы метки встали по значениям диаграммы, включите «Автоматически».</source>
        <translation>The step is not a whole number; for ticks that fit the chart&apos;s values, turn on “Automatic”.</translation>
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
