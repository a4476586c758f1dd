# The tutorial's story: scripts/kv0-tutorial.py records it into Tutor.evt.
# Everything the mouse touches stays where it is at any screen size: the menus, the
# design dialog and the element windows; boxes in the middle of the screen are
# worked with keys.

caption \cДобро пожаловать в Kv0!\n\nУчебник покажет всю работу: меню, новый\nдиалог, элементы в нём, сохранение,\nтрансляцию в модуль на Паскале и сам модуль.\n\nEnter - дальше; любая другая клавиша\nили щелчок предложат прервать учебник.

# ---- the menus
click 3 0
caption \cМеню Файл\n\nОткрыто щелчком мыши. Новый диалог,\nоткрыть и сохранить его, трансляция\nв модуль на Паскале, параметры модуля,\nпросмотр файлов, выход.
key Right
caption \cМеню Вставка\n\nСтрелка вправо перешла к следующему меню.\nЗдесь девять видов элементов диалога;\nпока диалога нет, они недоступны.
key Right
caption \cМеню Правка\n\nКоманды выбранного элемента: копия,\nудаление, размер, атрибуты, центровка,\nа также новый порядок элементов.
key Right
caption \cМеню Диалог\n\nСдвиг всех элементов сразу, окна\nэлементов и закрытие диалога.
key Right
caption \cМеню Запись\n\nЗапись ваших действий и их\nвоспроизведение. Этот учебник - тоже\nзапись; Учебник запускает её.
key Right
caption \cМеню Настройки\n\nПараметры (цвета экрана, проверка данных,\nкакие файлы писать при трансляции), мышь\nи перерисовка экрана.
key Right
caption \cМеню Помощь\n\nF1 в любом меню, окне и диалоге\nпоказывает помощь именно о нём.
key Esc
key Alt+A
caption \cСнова меню Файл\n\nAlt с буквой меню (здесь Alt+Ф) открывает\nего с клавиатуры; буква пункта (Н)\nвыберет "Новый диалог".
keys y
caption \cНовый диалог\n\nНа столе - пустой проектируемый диалог.\nВ нём мы соберём анкету: строку ввода,\nчисло, группу кнопок, текст и кнопку.

# ---- an input line, with keys
key Alt+D
caption \cМеню Вставка\n\nОткрыто клавишами Alt+В; теперь его\nпункты доступны. Буква С выберет\nстроку ввода.
keys c
caption \cОкно элемента\n\nСлева - окно новой строки ввода: имя поля,\nкомментарий, длина и кнопки Ok, Разм. и\nПоз. Курсор стоит в строке имени поля.
keys Surname
key Down
keys Фамилия
key Down
keys 20
caption \cСвойства строки\n\nИмя поля Surname, комментарий "Фамилия"\nи длина 20 набраны; стрелки вверх и вниз\nходят между строками окна.
key Enter
caption \cРазмещение\n\nEnter нажал Ok: в диалоге знак "+", внизу\nподсказка. Стрелки двигают знак, Enter\nставит элемент на место.
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Up
key Up
key Up
key Up
key Enter
caption \cСтрока ввода в диалоге\n\nСтрока Surname стоит на своём месте, а её\nокно спряталось: оно понадобится, когда\nзахочется изменить свойства строки.

# ---- an integer line, with the mouse
click 10 0
wait 100
click 10 3
caption \cЦелое число\n\nТеперь мышью: щелчок по меню Вставка и по\nпункту "Целое число". В окне - длина,\nнаибольшее и наименьшее значения числа.
click 17 12
keys Age
click 17 13
keys Возраст
click 15 6
key End
key Backspace
key Backspace
keys 120
point 15 8
caption \cСвойства числа\n\nЩелчками выбраны строки окна: имя Age,\nкомментарий "Возраст", наибольшее\nзначение 120; наименьшее оставим 0.
click 5 14
caption \cРазмещение мышью\n\nOk нажат щелчком. Щелчок левой кнопкой\nв диалоге переносит знак "+" туда, правая\nкнопка ставит элемент.
click 21 12
wait 100
click 21 12 right
caption \cЧисло в диалоге\n\nСтрока Age стоит под строкой Surname.

# ---- check boxes, with the keys of the menu
key Alt+D
wait 50
keys y
caption \cНезависимые кнопки\n\nAlt+В и буква Н: окно группы независимых\nкнопок. В нём до 16 строк -\nнадписи кнопок сверху вниз.
keys Langs
key Down
keys Языки
key Down
keys ~П~аскаль
key Down
keys ~С~и
key Down
keys ~Б~ейсик
caption \cНадписи кнопок\n\nИмя поля Langs и три надписи; буква между\nзнаками ~ будет горячей.
key Enter
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Left
key Enter
caption \cГруппа кнопок в диалоге\n\nТри кнопки стоят под числом.

# ---- a static text
click 10 0
wait 50
click 10 8
caption \cТекст\n\nМышью из меню Вставка: окно постоянного\nтекста, в нём одна строка.\nЕго имя поля и комментарий - сам текст.
keys Анкета сотрудника
key Enter
caption \cЕщё одно размещение\n\nЗнак "+" посередине; стрелки вверх поднимут\nего в верхнюю строку диалога.
key Up
key Up
key Up
key Up
key Up
key Up
key Enter

# ---- a button
click 10 0
wait 50
click 10 5
caption \cКнопка\n\nОкно кнопки встало на стол, но не вышло\nвперёд: впереди остался диалог.
click 6 3
caption \cОкно кнопки впереди\n\nЩелчок вывел окно вперёд. В нём заголовок,\nкоманда, флаги и комментарий.
click 15 4
keys ~O~k
click 15 6
key Enter
caption \cСписок команд\n\nEnter в строке команды открыл список\nкоманд Turbo Vision. Первая - cmOK.
key Enter
click 9 10
caption \cСвойства кнопки\n\nЗаголовок ~O~k, команда cmOK и флаг\nDefault: кнопку нажимает Enter.
click 5 17
click 36 18
wait 100
click 36 18 right
caption \cАнкета собрана\n\nВ диалоге текст, строки Surname и Age,\nгруппа кнопок Langs и кнопка Ok.

# ---- editing an element: its window again, through the element's menu
click 38 10 right
caption \cМеню элемента\n\nПравая кнопка мыши на строке Surname\nоткрыла меню её команд. "Свойства"\n(буква С) покажут её окно.
keys c
caption \cОкно строки снова на виду\n\nВ нём можно поменять всё. Сделаем строку\nдлиннее: 30 знаков вместо 20.
click 16 5
key End
key Backspace
key Backspace
keys 30

# ---- sizing and moving with the buttons of the window
click 15 10
caption \cРазм.\n\nНа строке рамка. Стрелки влево и вправо\nделают её уже и шире, Ctrl со стрелками\nдвигают; Enter принимает, Esc отменяет.
key Right
key Right
key Right
key Right
key Right
key Right
key Enter
click 6 3
caption \cСтрока шире\n\nДиалог вышел вперёд, пока шла рамка;\nщелчок по окну строки вернул его.\nТеперь кнопка "Поз.".
click 26 10
caption \cПоз.\n\nВнизу подсказка: стрелки двигают строку,\nEnter ставит её на место.
key Right
key Right
key Enter
click 6 3
click 5 10
caption \cOk\n\nOk перестроил строку по окну (длина 30),\nоставив её размер и место, и окно\nспряталось.

# ---- dragging
point 24 12
caption \cПеретаскивание\n\nУказатель мыши стоит на строке Age.\nЛевая кнопка и движение перетащат её;\nза правый нижний угол - растянут.
drag 24 12 26 12
caption \cСтрока Age передвинута\n\nТеперь она стоит ровно под Surname.

# ---- the element's menu once more: centring the title
click 45 8 right
caption \cМеню текста\n\nУ текста в меню нет пункта "Размер".\nБуква "Г" выберет "Центр по горизонтали".
keys u
caption \cЗаголовок посередине\n\nТекст встал посередине диалога.
click 50 19 right
caption \cМеню пустого места\n\nПравая кнопка на пустом месте диалога\nоткрывает меню вставки элементов; Esc\nзакрывает его.
key Esc

# ---- reorder
key Alt+G
caption \cМеню Правка\n\nОткрыто клавишами Alt+П. Элементы стоят\nв том порядке, в каком их вставляли:\nзаголовок - четвёртым.
keys y
caption \cНовый порядок\n\nЭлементы расставлены сверху вниз:\nзаголовок, Surname, Age, Langs, Ok. В этом\nпорядке по ним ходит Tab и пишется код.

# ---- the unit's settings
key Alt+A
keys g
caption \cПараметры модуля\n\nЗаголовок диалога, имя процедуры, которая\nего строит, и директивы компилятора.
keys Анкета
key Tab
keys Anketa
caption \cЗаголовок и процедура\n\nЗаголовок "Анкета", процедура Anketa.\nEnter нажмёт Ok.
key Enter
caption \cЗаголовок на рамке\nНовый заголовок встал на рамку диалога.

# ---- the information window, then saving
key Alt+G
keys c
caption \cОкно сведений\n\nСправа вверху - размер и заголовок\nдиалога, число элементов и выбранный\nэлемент. Оно следит за диалогом само.
key F2
caption \cСохранение (F2)\n\nДиалог сохраняется в файл .Dlg: его можно\nпрочесть (F3) и продолжить работу.
keys Tutor
caption \cИмя файла\n\nEnter запишет Tutor.Dlg в текущий каталог.\nЕсли файл остался с прошлого раза,\nпрограмма спросит, заменить ли его:\nответьте сами, учебник подождёт.
key Enter
caption \cДиалог сохранён\n\nФайл Tutor.Dlg записан (если вы не\nотказались его заменить); окно сведений\nосталось впереди.

# ---- compiling
key F9
caption \cТрансляция (F9)\n\nВыберите имя модуля. Будут написаны\nмодуль .Pas, тип записи .Typ и\nпрограмма-пример _D.Pas.
keys Tutor
caption \cИмя модуля\n\nEnter напишет Tutor.Pas, Tutor.Typ и\nTutor_D.Pas. Если они уже есть, программа\nспросит, заменить ли их: ответьте сами,\nучебник подождёт.
key Enter
caption \cГотово\n\nПрограмма перечислила написанные файлы\n(если вы не отказались их заменить).\nEnter закроет сообщение.
key Enter

# ---- the unit in the file viewer
key Alt+A
keys a
caption \cПросмотр файла\n\nМеню Файл, буква Ф: выбор файла для\nпросмотра. Наберём имя модуля.
keys Tutor.Pas
key Enter
caption \cМодуль на Паскале\n\nВ окне просмотра - модуль Tutor: процедура\nAnketa строит диалог "Анкета" со всеми\nэлементами. Стрелки, PgUp и PgDn\nлистают текст.
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
caption \cКонец учебника\n\nДальше - код элементов. Рядом лежат Tutor.Typ\n(тип записи данных), Tutor_D.Pas (программа-\nпример) и Tutor.Dlg. Alt+F3 закроет окно,\nF1 расскажет о нём.
