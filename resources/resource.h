// Resource ids of both programs; the resource script includes this file too.
//
// Command ids of the class library's standard commands (0xE100 and up: new, open, copy,
// paste, ...) and its standard strings (0xE000 and up, 0xF000 and up) are not repeated here:
// the framework headers define them and the resource compiler knows them by name.
#pragma once

// ---- Menus, accelerator tables, icons and the document template ----
#define IDR_MAINFRAME                        110  // main frame menu, accelerators, icon, standard toolbar
#define IDR_TAVERIXTYPE                      111  // document menu, accelerators, icon, template string
#define IDR_POPUP_TEXT                       112  // context menu of the text
#define IDR_TOOLBARS_MENU                    113  // toolbars submenu and toolbar context menu
#define IDR_POPUP_OBJECT                     532  // context menu of a selected object
#define IDR_POPUP_TABLE                      907  // context menu of a table

// ---- Toolbars (toolbar resource and its button images) ----
#define IDR_TOOLBAR_STANDARD                 110
#define IDR_TOOLBAR_FORMAT                   115
#define IDR_TOOLBAR_FORMULA                  117
#define IDR_TOOLBAR_SYMBOL                   140
#define IDR_TOOLBAR_GEOMETRY                 151
#define IDR_TOOLBAR_DRAWING                  160
#define IDR_TOOLBAR_CHEMISTRY                176
#define IDR_TOOLBAR_PHYSICS                  180
#define IDR_TOOLBAR_GEOMETRY_SHORT           503
#define IDR_TOOLBAR_FORMULA_SHORT            504
#define IDR_TOOLBAR_TABLE                    904
#define IDR_TOOLBAR_LIBERAL_ARTS             20005
#define IDB_STANDARD_HIGHCOLOR               277
#define IDB_DRAWING_HIGHCOLOR                919
#define IDB_TABLE_HIGHCOLOR                  920
#define IDB_CAPTION_BAR                      119
#define IDB_STATUS_PANE                      123

// ---- Strings ----
#define IDS_OLE_INIT_FAILED                  101
#define IDS_WINDOWS_MENU                     106
#define IDS_FRAME_TITLE                      110
#define IDS_TOOLBAR_STANDARD                 175
#define IDS_TOOLBAR_FORMULA                  177
#define IDS_TOOLBAR_SYMBOL                   179
#define IDS_TOOLBAR_GEOMETRY                 182
#define IDS_TOOLBAR_PHYSICS                  183
#define IDS_TOOLBAR_CHEMISTRY                184
#define IDS_TOOLBAR_DRAWING                  185
#define IDS_TOOLBAR_FORMAT                   186
#define IDS_TOOLBAR_TABLE                    187
#define IDS_TOOLBAR_LIBERAL_ARTS             188
#define IDS_OUT_OF_MEMORY                    270
#define IDS_FILE_BAD_FORMAT                  273
#define IDS_FILE_VERSION_TOO_OLD             276
#define IDS_PROGRAM_VERSION_TOO_OLD          279
#define IDS_FILE_PARTLY_READ                 280
#define IDS_FILE_UNKNOWN_CONTENT             281
#define IDS_FONT_SIZE_INVALID                282
#define IDS_FILL_SOLID                       5951
#define IDS_FILL_PATTERN                     5953
#define IDS_ZOOM_FIRST                       5978  // "1200%" ... "整页" (13 entries)
#define IDS_ZOOM_TEXT_WIDTH                  5988
#define IDS_ZOOM_PAGE_WIDTH                  5989
#define IDS_ZOOM_WHOLE_PAGE                  5990
#define IDS_CURVE_OUT_OF_AREA_FIRST          6001  // 6001 ... 6017
#define IDS_EQUATION_CORRECT                 6018
#define IDS_PARAMETER_ZERO                   6100
#define IDS_PARAMETER_BASE                   6101
#define IDS_CHART_SERIES_NAME                6110
#define IDS_CHART_TOO_MANY_SERIES            6111
#define IDS_CHART_TOO_FEW_SERIES             6112
#define IDS_ARRAY_GAPS_TOO_SMALL             6120
#define IDS_HYPERLINK_NO_PATH                6130
#define IDS_LINK_OPEN_QUESTION               6131
#define IDS_LINK_PROGRAM_REFUSED             6132
#define IDS_PICTURE_CLIPBOARD_FAILED         6133
#define IDS_ARRAY_NO_SELECTION               9480
#define IDS_ARRAY_DERIVED_OBJECT             9481
#define IDS_ARRAY_NO_LINE                    9482
#define IDS_FIND_NOT_FOUND                   9490
#define IDS_PARAGRAPH_STYLE_BODY             9501
#define IDS_COLUMNS_DEFINE                   9570
#define IDS_COLUMNS_MODIFY                   9571
#define IDS_COLUMNS_INSERT                   9572
#define IDS_COLUMN_TOO_WIDE                  9573
#define IDS_COLUMN_TOO_NARROW                9579
#define IDS_HEADING_NUMBER_FIRST             9581  // 9581 ... 9583
#define IDS_HEADING_LEVEL                    9585
#define IDS_NUMBER_AFFIX_HASH                9588
#define IDS_CONTENTS_LEVEL_MARK              9589
#define IDS_NUMBERING_ACTION_FIRST           9590  // 9590 + action code 0 ... 8
#define IDS_COLOR_AUTOMATIC                  9600
#define IDS_COLOR_MORE                       9601
#define IDS_PROPERTIES_CAPTION               9700
#define IDS_NULL_LINE                        9702
#define IDS_PAGE_CAPTION_FIRST               9801  // property page captions 9801 ... 9919
#define IDS_PAGE_LINE                        9801
#define IDS_PAGE_FILL                        9802
#define IDS_PAGE_ROTATE                      9803
#define IDS_STATUS_TRIANGLE_ANGLES           59156
#define IDS_STATUS_ANGLE                     59157
#define IDS_STATUS_LENGTH_ANGLE              59158
#define IDS_STATUS_CIRCLE                    59159

// ---- Commands of the editor ----
#define ID_FONT_NAME_COMBO                   5903
#define ID_FONT_SIZE_COMBO                   5904
#define ID_STYLE_COMBO                       5905
#define ID_CUSTOMIZE                         11000
#define ID_TOOLBARS_PLACEHOLDER              11001
#define ID_TOGGLE_CAPTION_BAR                11002
#define ID_VIEW_FORMAT_BAR                   11003
#define ID_VIEW_TABLE_BAR                    11004
#define ID_VIEW_DRAWING_BAR                  11005
#define ID_VIEW_FORMULA_BAR                  11100
#define ID_VIEW_SYMBOL_BAR                   11200
#define ID_VIEW_GEOMETRY_BAR                 11300
#define ID_VIEW_PHYSICS_BAR                  11400
#define ID_VIEW_CHEMISTRY_BAR                11500
#define ID_VIEW_LIBERAL_ARTS_BAR             11600
#define ID_USER_TOOLBAR_FIRST                14901
#define ID_USER_TOOLBAR_LAST                 14910
#define ID_USER_TOOL_FIRST                   14911
#define ID_USER_TOOL_LAST                    14920
#define ID_DELETE                            20014
#define ID_FONT_DIALOG                       20100
#define ID_PARAGRAPH_DIALOG                  20101
#define ID_TEXT_WRAP                         20105
#define ID_OBJECT_PROPERTIES                 20110
#define ID_IN_FRONT_OF_TEXT                  20125
#define ID_BEHIND_TEXT                       20126
#define ID_TEXT_COLOR                        20132
#define ID_WINDOW_LIST                       20201
#define ID_FORMULA_TOO_LONG                  30500
#define ID_KEY_POINT_JOIN                    31000
#define ID_HOT_JOIN                          31001
#define ID_CONTINUOUS_DRAW                   31003
#define ID_ROTATE                            31005
#define ID_GROUP                             31006
#define ID_UNGROUP                           31007
#define ID_COLUMNS                           32000
#define ID_BEGIN_INSERT_OBJECT               32795
#define ID_ELECTRON_TRANSFER_ARROW           50000
#define ID_SAVE_AS_WEB_PAGE                  51017
#define ID_GO_TO                             51020
#define ID_ZOOM_DIALOG                       51021
#define ID_FULL_SCREEN                       51022
#define ID_VERT_RULER                        51026
#define ID_HORZ_RULER                        51027
#define ID_INSERT_PAGE_NUMBER                51028
#define ID_INSERT_PAGE_BREAK                 51029
#define ID_TABLE_OF_CONTENTS                 51036
#define ID_BULLETS_NUMBERING                 51044
#define ID_SAVE_AS_RTF                       51104
#define ID_HEADING_NUMBERING                 51133
#define ID_FIND_NEXT                         51139
#define ID_INSERT_TABLE                      51141
#define ID_DROP_TABLE_SELECTION              51146
#define ID_DELETE_TABLE_ROWS                 51147
#define ID_DELETE_TABLE_COLUMNS              51148
#define ID_MERGE_CELLS                       51153
#define ID_SPLIT_CELLS                       51154
#define ID_BIAS_HEAD                         51157
#define ID_TABLE_PROPERTIES                  51158
#define ID_CELL_FORMULA                      51164
#define ID_MATH_MODE                         51167
#define ID_CTRL_OBJECT_PICK                  51169
#define ID_SAVE_OBJECT_GROUP                 51171
#define ID_DRAWING_OPTIONS                   51174
#define ID_HYPERLINK                         51176
#define ID_PARAGRAPH_MARKS                   51178
#define ID_FIND_IN_FILES                     51217
#define ID_SLIDE_TRANSITION                  51218
#define ID_SLIDE_SHOW                        51220
#define ID_RUBBER_BAND_SELECT                51221
#define ID_CONNECT_KEY_POINTS                51259
#define ID_ZOOM_COMBO                        51270
#define ID_SCREENSHOT                        51367
#define ID_ADD_TO_SELECTION                  51401
#define ID_REMOVE_FROM_SELECTION             51402
#define ID_SELECT_NEXT_OBJECT                51403
#define ID_PICK_POINT_MODE                   51404
#define ID_ARRAY_COPY_ON_LINE                51425
#define ID_INSERT_OBJECT_GROUP_FILE          51480
#define ID_INSERT_RESOURCE                   51481
#define ID_AUTO_PINYIN                       51498
#define ID_HANZI_TO_PINYIN                   51499
#define ID_STROKE_ORDER_DIALOG               51605
#define ID_OPEN_RTF_FILE                     51622
#define ID_SAVE_AS_PICTURE                   51626
#define ID_OPEN_TEMPLATE_FILE                51631
#define ID_INDICATOR_ICON                    59142
#define ID_INDICATOR_STRETCH                 59143
#define ID_INDICATOR_PAGE                    59144
#define ID_INDICATOR_POSITION                59145
#define ID_INDICATOR_SIZE                    59146
#define ID_INDICATOR_MEASURE                 59147
#define ID_INDICATOR_MATH                    59148

// ---- Dialogs and their pictures ----
#define IDD_SLIDE_SHOW                       200  // the slide player's full-screen window
#define IDD_MULTILEVEL_NUMBER                237  // "标题编号式样"
#define IDD_ITEM_SYMBOL_OR_NUMBER            238  // "项目符号与编号"
#define IDD_COLUMNS                          250  // "分栏"
#define IDD_CONTENTS                         254  // "目录"
#define IDD_PAGENO_FORMAT                    258  // "页码格式"
#define IDD_DIMENSION                        104  // "设置维数"
#define IDD_CIRCUIT_LINK_COUNT               224  // "电路连接组件"
#define IDD_COPY_RECT_PICTURE                236  // "截图"
#define IDD_ZOOM                             301  // "显示比例"
#define IDD_SLIDE_SWITCH                     326  // "幻灯片切换"
#define IDD_CIRCUIT_LINK_LINES               349  // "电路连接线"
#define IDD_ARRAY_RECT                       20310  // "按矩形阵列化图形"
#define IDD_ARRAY_LINE                       20311  // "按直线阵列化图形"
#define IDD_ARRAY_CIRCLE                     20312  // "按圆阵列化图形"
#define IDD_ARRAY_ON_LINE                    20313  // "在已知直线上阵列化图形"
#define IDD_PAGE_SETUP                       213  // "页面设置"
#define IDD_PARA_PROPERTY                    102  // "段落属性"
#define IDD_LEVEL_COUNT                      20326  // "请输入"
#define IDD_MAP_FRAME_COUNT                  20325  // "映射框"
#define IDD_LINE                             355  // "线条"
#define IDD_OBJECT_TEXT_RELATION             234  // "排版格式"
#define IDD_OPTION_DRAW_OBJECT               302  // "图形选项"
#define IDS_PUNCHED_TAPE_TITLE               6152
#define IDS_PUNCHED_TAPE_PROMPT              6153
#define IDS_PAGE_WIDTH_RANGE                 6201
#define IDS_PAGE_HEIGHT_RANGE                6202
#define IDS_PAGE_VERT_MARGINS_TOO_LARGE      6203
#define IDS_PAGE_HORZ_MARGINS_TOO_LARGE      6204
#define IDD_INSERT_TABLE                     264  // "插入表格"
#define IDD_TABLE_FORMULA                    329  // "公式"
#define IDD_TABLE_SPLIT_CELL                 351  // "拆分单元格"
#define IDD_TABLE_BIAS_HEAD                  354  // "斜线表头"
#define IDB_CELL_PICK                        267  // the formula dialog's cell-pick button
#define IDS_SYNTAX_ERROR                     7000
#define IDS_TABLE_TOO_SMALL                  9760
#define IDS_MERGE_TWO_CELLS                  9761
#define IDS_CELLS_CANNOT_MERGE               9762
#define IDS_NO_CONTENTS_ENTRIES              9586
#define IDS_CREATE_CONTENTS                  9587
#define IDS_SPLIT_ROWS_DIVISOR               9764
#define IDS_SPLIT_NOT_ONE_BY_ONE             9765
#define IDB_COLUMN_PRESET_FIRST              355  // 355 ... 359: one, two, three, left, right
// ---- Dialogs of the object property sheet ----
#define IDD_PROPERTY_LINE                    105   // line page
#define IDD_PROPERTY_FILL                    220   // fill page (the tab window's frame)
#define IDD_PROPERTY_ROTATE                  221   // rotation page
#define IDD_PROPERTY_TABLE_FRAME             352   // table borders page
#define IDD_PROPERTY_TABLE_ALIGN             353   // table alignment page
#define IDD_PROPERTY_FONT                    296   // font page
#define IDD_PROPERTY_FILL_HATCH              20305 // pattern panel of the fill page
#define IDD_PROPERTY_FILL_SOLID              20306 // solid panel of the fill page
#define IDD_PROPERTY_RATIO                   265   // conical flask's ratio page
#define IDD_PROPERTY_SOLID_SPREAD_SCALE      20321 // scale page of a solid's net
#define IDD_PROPERTY_USER_DEFINE_TRIANGLE    330   // triangle's sides and angles page
#define IDD_PROPERTY_USER_DEFINE_POINT       335   // point's kind and size page
#define IDD_PROPERTY_USER_DEFINE_LINE        336   // line's length and direction page
#define IDD_PROPERTY_USER_DEFINE_CIRCLE      337   // circle's radius page
#define IDD_PROPERTY_USER_DEFINE_RECTANGLE   338   // rectangle's length and height page
#define IDD_PROPERTY_USER_DEFINE_SQUARE      339   // square's side page
#define IDD_PROPERTY_USER_DEFINE_ANGLE       340   // angle's opening page
#define IDD_PROPERTY_SHADOWLINE              341   // floor's shadow line page
#define IDD_PROPERTY_WAVE_GAP                342   // sound wave's gap page
#define IDD_PROPERTY_LINE_ARROW              327   // line's arrow heads page
#define IDD_PROPERTY_ARROW                   348   // one arrow head's page
#define IDD_PROPERTY_CIRCLE_ARC              324   // circle's and ellipse's whole-or-arc page
#define IDD_PROPERTY_CHART_TYPE              312   // chart's type page
#define IDD_PROPERTY_CHART_DATA              313   // chart's data page
#define IDD_PROPERTY_CHART_AXIS              314   // chart's titles and axes page
#define IDD_PROPERTY_CHEMISTRY_BOND          331   // chemical bond page
#define IDD_PROPERTY_ELECTRON_FORMULA        334   // electron formula's dots page
#define IDD_PROPERTY_TRANSFER_ARROW          333   // electron-transfer arrow page
#define IDD_PROPERTY_FORMULA_DIRECTION       332   // chemical formula's direction page
#define IDD_PROPERTY_ELEMENT_DEFINE          294   // element diagram's symbol and shells page
#define IDD_PROPERTY_ASBESTINE_NET           280   // gauze size page
#define IDD_PROPERTY_DRY_TUBE                268   // drying tube's parts page
#define IDD_PROPERTY_ELICITATION             292   // gas-generating vessel's parts page
#define IDD_PROPERTY_ELECTRICS_SOURCE        343   // circuit part's kind page
#define IDD_PROPERTY_ELECTRICS_METER         344   // meter's kind page
#define IDD_PROPERTY_ELECTRICS_COIL          345   // coil's kind page
#define IDD_PROPERTY_ELECTRICS_ELECTRON      346   // charge mark's kind page
#define IDD_PROPERTY_CALORIFICS_TUBE         20319 // heat diagram test tube's page
#define IDD_PROPERTY_CALORIFICS_UTUBE        20320 // heat diagram U-tube's page
#define IDD_PROPERTY_CIRCLE_TANGENT          20317 // point-to-circle tangents page
#define IDD_PROPERTY_PLUG                    262   // vessel's stopper page
#define IDD_PROPERTY_RUBBER                  272   // straight pipe's rubber tubes page
#define IDD_PROPERTY_RUBBER2                 278   // bent pipe's rubber tubes page
#define IDD_PROPERTY_STRAIGHT_PIPE           275   // glass pipe's sizes page
#define IDD_PROPERTY_TEST_TUBE_SIDE_JAWS     20327 // side-arm test tube's page
#define IDD_PROPERTY_DIMENSION               20308 // dimension mark's text placing page
#define IDD_PROPERTY_HEADER_FOOTER           321   // header and footer box's page
#define IDD_PROPERTY_MAGNETIC_FIELD          347   // rectangular magnetic field's kind page
#define IDD_PROPERTY_MAGNETIC_CIRCLE_FIELD   20323 // circular magnetic field's kind page
#define IDD_PROPERTY_METER_ARC               20329 // arc meter's scale page
#define IDD_PROPERTY_METER_DIAL              350   // dial meter's angle page
#define IDD_ANALYTIC_POINT                   225   // analytic point's coordinates page
#define IDD_ANALYTIC_LINE                    226   // analytic line's equation page
#define IDD_ANALYTIC_PARABOLA                227   // parabola's equation page
#define IDD_ANALYTIC_ELLIPSE                 228   // ellipse's equation page
#define IDD_ANALYTIC_HYPERBOLA               229   // hyperbola's equation page
#define IDD_ANALYTIC_EXPLOG                  230   // exponential and logarithm page
#define IDD_ANALYTIC_SINCOS                  231   // sine and cosine page
#define IDD_ANALYTIC_ARCSIN_ARCCOS           232   // arcsine and arccosine page
#define IDD_ANALYTIC_TG_CTG                  233   // tangent family page
#define IDD_ANALYTIC_DIGITAL_CURVE           303   // y = f(x) curve's formula page
#define IDD_ANALYTIC_POLAR_CURVE             304   // polar curve's formula page
#define IDD_ANALYTIC_EQUATION_CURVE          310   // parametric curve's formulas page
#define IDD_PROPERTY_GRID_FIX_COUNT          20315 // fixed-count grid's page
#define IDD_PROPERTY_GRID_FIX_UNIT           20316 // fixed-cell grid's page
#define IDD_PROPERTY_TIANZI_FRAME            20330 // practice grid's rows and text page
#define IDD_PROPERTY_COORDINATE_AXIS         322   // coordinate system's two axes page
#define IDD_PROPERTY_BASIC_COORDINATE_AXIS   382   // coordinate axis's scale page

// ---- Stroke-order dialogs and their controls ----
#define IDD_STROKE_ORDER                     130   // "笔画维护"
#define IDC_STROKE_CURRENT_GROUP             1078
#define IDC_STROKE_NEW_GROUP                 1080
#define IDC_STROKE_PREVIEW                   1586
#define IDC_STROKE_NEW_PREVIEW               1081
#define IDC_STROKE_CHAR                      1004
#define IDC_STROKE_LIST                      1084
#define IDC_STROKE_REDO                      1088
#define IDC_STROKE_SAVE                      1000
#define IDC_STROKE_CLOSE                     1090
#define IDD_PROPERTY_FONT_STROKE             20328 // stroke-order page

// ---- Pinyin dialogs and their controls ----
#define IDD_SELECT_PINYIN                    137   // "请选择拼音"
#define IDD_PINYIN_OPTION                    20324 // "拼音设置"
#define IDC_PINYIN_LIST                      1009
#define IDC_PINYIN_PREFIX                    1004
#define IDC_PINYIN_SUFFIX                    1006
#define IDC_PINYIN_SHOW                      1055  // first of the mode group
#define IDC_PINYIN_HIDE                      1056
#define IDC_PINYIN_SCREEN_ONLY               1057

// ---- Dialogs of the application, find and find in files, and their controls ----
#define IDD_ABOUTBOX                         100
#define IDD_FIND_OBJECT                      252
#define IDD_FIND_IN_FILES_RESULT             328
#define IDC_ABOUT_TITLE                      1080
#define IDC_ABOUT_VERSION                    1527
#define IDC_FIND_FORWARD                     1233  // first of the direction group
#define IDC_FIND_BACKWARD                    1234
#define IDC_FIND_WHOLE                       1235
#define IDC_ENGINE_FRAME                     1242  // static frame an engine window is placed over
#define IDC_ENGINE_WINDOW                    108   // the engine window placed over that frame

// ---- Font, hyperlink, polygon, corner-radius and replace dialogs, and the object-group and
// ---- classified-resource choosers ----
#define IDD_FONT_DESCR                       323   // "字体"
#define IDD_HYPERLINK                        320   // "超级链接"
#define IDD_POLYGON_BORDER_COUNT             223   // "设置多边形边数"
#define IDD_ROUND_JOIN                       20318 // "导角半径"
#define IDD_REPLACE_TEXT                     253   // "替换文字串"
#define IDD_SELECT_SVO                       20322 // "插入图形组合文件"
#define IDD_INSERT_DISK_RESOURCE             20331 // "选择分类资源"
#define IDB_FOLDER_UP                        20012
#define IDB_NEW_FOLDER                       20011
#define IDB_DELETE                           383
#define ID_INSERT_RESOURCE_FIRST             50100 // 50100 ... 50199: a subject of the resource library
#define ID_INSERT_RESOURCE_LAST              50199

// ---- The desktop: the editor's entry, its document types and icons (written per user by the
// ---- editor's file-type registration; the same files are installed for all users) ----
#define IDR_DESKTOP_ENTRY                    28001 // desktop/taverix.desktop
#define IDR_DESKTOP_MIME_TYPES               28002 // desktop/taverix.xml
#define IDR_DESKTOP_PROGRAM_ICON_FIRST       28010 // 28010 ... 28013: program icon at 16, 32, 48, 256
#define IDR_DESKTOP_DOCUMENT_ICON_FIRST      28020 // 28020 ... 28023: document icon at 16, 32, 48, 256
