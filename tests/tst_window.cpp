/*
 * Drives the trigonometry exercise window and its dialogs through Qt Test and compares them with
 * literal expected values. The table of expected controls feeds the layout, tab order,
 * accessibility and zoom tests, so one changed row there changes what several tests demand. Tests
 * that work an exercise build a fresh Program, queue fixed random draws, click Button1, then read
 * the result back from the widgets, the shared exercise state and the recorded messages. Keyboard
 * tests have to activate the window first, because keys are sent to whatever widget holds the
 * focus. Later tests repeat this pattern for worksheet exercises, the exported report, saved
 * settings and message boxes, using callbacks or temporary folders in place of the pupil's answers
 * and files.
 */
#include "appearance.h"
#include "commands.h"
#include "controls.h"
#include "exercisestate.h"
#include "identity.h"
#include "messagedialog.h"
#include "picturefit.h"
#include "pupilwork.h"
#include "report.h"
#include "reportexportdialog.h"
#include "scriptedrandom.h"
#include "sheet.h"
#include "sheetexercisedialog.h"
#include "tfm.h"
#include "zoom.h"
#include "zoomcontrol.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using velorim::Control;
using velorim::Tfm;
using C = Control;

namespace {

// Chooses the Qt class that controls() expects and the checks it runs. Label and Picture are both
// a QLabel, so the class name alone cannot tell them apart; a Picture must have no text and hold a
// pixmap.
enum class Kind
{
    Label,
    Picture,
    Field,
    List,
    Button,
    Panel
};

// Window: Comic Sans MS 8 pt; Text: Comic Sans MS 10 pt; List: Comic Sans MS 10 pt bold;
// Equals, Bar: MS Sans Serif 14 and 8 pt; Approx: Symbol 18 pt.
enum class Font
{
    Window,
    Text,
    List,
    Equals,
    Bar,
    Approx
};

// Points are the size at 100 %. CheckZoomed() multiplies them by the percent and compares the
// fractional size, so 10 points at 125 % must come out as 12.5.
struct FontSpec
{
    QString family;
    int points;
    bool bold;
};

FontSpec fontSpec(Font font)
{
    // A new Font value needs an entry here. For a key it does not know, value() gives an empty
    // family and 0 points, and controls() then fails on the family and not at this lookup.
    static const QHash<Font, FontSpec> fonts = {{Font::Window, {u"Comic Sans MS"_s, 8, false}},
                                                {Font::Text, {u"Comic Sans MS"_s, 10, false}},
                                                {Font::List, {u"Comic Sans MS"_s, 10, true}},
                                                {Font::Equals, {u"MS Sans Serif"_s, 14, false}},
                                                {Font::Bar, {u"MS Sans Serif"_s, 8, false}},
                                                {Font::Approx, {u"Symbol"_s, 18, false}}};
    return fonts.value(font);
}

// One row states what a control must be at 100 % before any exercise. Other tests reuse the rows
// with their own allowances, for instance a percent to multiply the geometry by.
struct ControlRow
{
    Control control;
    Kind kind;
    // Either "fm", for which controls() expects the parent widget "clientArea", or the object name
    // of the panel that holds the control. The geometry is relative to that parent, so Edit1 at
    // 16, 24 in AlgoA lies at 40, 232 in the client area.
    QString parent;
    QRect geometry;    // a label's size is the one of its text in Comic Sans MS / MS Sans Serif
    QStringList texts; // a label's or button's text, a panel's caption, a list's items
    Font font;
    // The tooltip text. An empty one must leave the tooltip empty, and its duration is then not
    // compared.
    QString hint;
    int tab; // in the parent's order; -1 for a control that takes no focus
    // The control's own flag, not whether it can be seen: Edit1 has true although its panel AlgoA
    // starts hidden. It is compared with isHidden(), which does not look at the parents.
    bool shown;
};

// Every control of the window as it starts.
const std::vector<ControlRow> &controlTable()
{
    // clang-format off
    static const std::vector<ControlRow> rows = {
        {C::Button1, Kind::Button, u"fm"_s, {24, 32, 161, 33}, {u"Nouvelle consigne"_s},
         Font::Window, u"Cliquez ici pour afficher un nouvel exercice"_s, 1, true},
        {C::Button2, Kind::Button, u"fm"_s, {288, 32, 161, 33}, {u"Rappel de la formule magique"_s},
         Font::Window, u"Cliquez ici pour avoir un rappel des trois relations trigonométriques"_s, 2, true},
        {C::Button3, Kind::Button, u"fm"_s, {552, 32, 161, 33}, {u"Quitter"_s},
         Font::Window, u"Vous voulez déjà partir ?"_s, 3, true},
        {C::Consigne, Kind::Label, u"fm"_s, {72, 136, 0, 18}, {},
         Font::Text, {}, -1, true},
        {C::donnees, Kind::Label, u"fm"_s, {248, 136, 0, 18}, {},
         Font::Text, {}, -1, true},
        {C::question, Kind::Label, u"fm"_s, {480, 136, 0, 18}, {},
         Font::Text, {}, -1, true},
        {C::accent1, Kind::Picture, u"fm"_s, {246, 130, 33, 9}, {},
         Font::Window, {}, -1, false},
        {C::accent2, Kind::Picture, u"fm"_s, {574, 130, 33, 9}, {},
         Font::Window, {}, -1, false},
        {C::Label21, Kind::Label, u"fm"_s, {57, 176, 190, 18}, {u"Arrondir le résultat à 0,1° près."_s},
         Font::Text, {}, -1, false},
        {C::Label20, Kind::Label, u"fm"_s, {472, 176, 205, 18}, {u"Arrondir le résultat à 0,1 cm près."_s},
         Font::Text, {}, -1, false},
        {C::AlgoA, Kind::Panel, u"fm"_s, {24, 208, 329, 345}, {u"Calcul d'angle"_s},
         Font::Window, {}, 0, false},
        {C::AlgoL, Kind::Panel, u"fm"_s, {388, 210, 329, 345}, {u"Calcul de longueur"_s},
         Font::Window, {}, 4, false},
        {C::Edit1, Kind::Field, u"AlgoA"_s, {16, 24, 241, 26}, {},
         Font::Text, u"Indiquer le nom et la nature précise du triangle"_s, 0, true},
        {C::Button4, Kind::Button, u"AlgoA"_s, {272, 24, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 1, true},
        {C::ComboBox1, Kind::List, u"AlgoA"_s, {11, 96, 45, 27}, {u"sin"_s, u"cos"_s, u"tan"_s},
         Font::List, u"Sélectionnez la relation trigonométrique appropriée"_s, 2, true},
        {C::Image1, Kind::Picture, u"AlgoA"_s, {67, 90, 33, 9}, {},
         Font::Window, {}, -1, true},
        {C::Edit2, Kind::Field, u"AlgoA"_s, {64, 96, 41, 26}, {},
         Font::Text, u"Ecrivez ici le nom de l'angle en conservant la notation de la consigne"_s, 3, true},
        {C::Label1, Kind::Label, u"AlgoA"_s, {110, 100, 11, 24}, {u"="_s},
         Font::Equals, {}, -1, true},
        {C::Edit3, Kind::Field, u"AlgoA"_s, {136, 80, 40, 26}, {},
         Font::Text, u"Complétez avec le nom du côté qui convient"_s, 4, true},
        {C::Label2, Kind::Label, u"AlgoA"_s, {128, 101, 54, 13}, {u"_________"_s},
         Font::Bar, {}, -1, true},
        {C::Edit4, Kind::Field, u"AlgoA"_s, {136, 120, 40, 26}, {},
         Font::Text, u"Complétez avec le nom du côté qui convient"_s, 5, true},
        {C::Button5, Kind::Button, u"AlgoA"_s, {272, 104, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 6, true},
        {C::ComboBox2, Kind::List, u"AlgoA"_s, {11, 176, 45, 27}, {u"sin"_s, u"cos"_s, u"tan"_s},
         Font::List, u"Sélectionnez la relation trigonométrique appropriée"_s, 7, true},
        {C::Image2, Kind::Picture, u"AlgoA"_s, {67, 170, 33, 9}, {},
         Font::Window, {}, -1, true},
        {C::Edit5, Kind::Field, u"AlgoA"_s, {64, 176, 41, 26}, {},
         Font::Text, u"Ecrivez ici le nom de l'angle en conservant la notation de la consigne"_s, 8, true},
        {C::Label3, Kind::Label, u"AlgoA"_s, {110, 180, 11, 24}, {u"="_s},
         Font::Equals, {}, -1, true},
        {C::Edit6, Kind::Field, u"AlgoA"_s, {136, 160, 40, 26}, {},
         Font::Text, u"Remplacez le nom du côté par la longueur"_s, 9, true},
        {C::Label6, Kind::Label, u"AlgoA"_s, {128, 181, 54, 13}, {u"_________"_s},
         Font::Bar, {}, -1, true},
        {C::Edit7, Kind::Field, u"AlgoA"_s, {136, 200, 40, 26}, {},
         Font::Text, u"Remplacez le nom du côté par la longueur"_s, 10, true},
        {C::Button6, Kind::Button, u"AlgoA"_s, {272, 184, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 11, true},
        {C::Image4, Kind::Picture, u"AlgoA"_s, {67, 250, 33, 9}, {},
         Font::Window, {}, -1, false},
        {C::Edit8, Kind::Field, u"AlgoA"_s, {64, 256, 41, 26}, {},
         Font::Text, u"Ecrivez ici le nom de l'angle en conservant la notation de la consigne"_s, 12, false},
        {C::Label4, Kind::Label, u"AlgoA"_s, {110, 260, 11, 24}, {u"="_s},
         Font::Equals, {}, -1, false},
        {C::ComboBox3, Kind::List, u"AlgoA"_s, {128, 256, 45, 27}, {u"sin"_s, u"cos"_s, u"tan"_s},
         Font::List, u"Sélectionnez la relation trigonométrique appropriée"_s, 13, false},
        {C::Label7, Kind::Label, u"AlgoA"_s, {159, 243, 9, 15}, {u"-1"_s},
         Font::Window, {}, -1, false},
        {C::Edit9, Kind::Field, u"AlgoA"_s, {184, 240, 40, 26}, {},
         Font::Text, u"Reprenez le quotient de la ligne précédente"_s, 14, false},
        {C::Label5, Kind::Label, u"AlgoA"_s, {176, 257, 54, 13}, {u"_________"_s},
         Font::Bar, {}, -1, false},
        {C::Edit10, Kind::Field, u"AlgoA"_s, {184, 272, 40, 26}, {},
         Font::Text, u"Reprenez le quotient de la ligne précédente"_s, 15, false},
        {C::Button7, Kind::Button, u"AlgoA"_s, {272, 256, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 16, false},
        {C::Image5, Kind::Picture, u"AlgoA"_s, {67, 306, 33, 9}, {},
         Font::Window, {}, -1, true},
        {C::Edit11, Kind::Field, u"AlgoA"_s, {64, 312, 41, 26}, {},
         Font::Text, u"Ecrivez ici le nom de l'angle en conservant la notation de la consigne"_s, 17, true},
        {C::Label18, Kind::Label, u"AlgoA"_s, {108, 312, 14, 27}, {u"\u2248"_s},
         Font::Approx, {}, -1, true},
        {C::Edit12, Kind::Field, u"AlgoA"_s, {128, 312, 70, 26}, {},
         Font::Text, u"Ecrivez ici votre réponse sans oublier l'unité"_s, 18, true},
        {C::Button8, Kind::Button, u"AlgoA"_s, {272, 312, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 19, true},
        {C::Edit13, Kind::Field, u"AlgoL"_s, {16, 24, 241, 26}, {},
         Font::Text, u"Indiquer le nom et la nature précise du triangle"_s, 0, true},
        {C::Button9, Kind::Button, u"AlgoL"_s, {272, 24, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 1, true},
        {C::ComboBox4, Kind::List, u"AlgoL"_s, {28, 96, 45, 27}, {u"sin"_s, u"cos"_s, u"tan"_s},
         Font::List, u"Sélectionnez la relation trigonométrique appropriée"_s, 2, true},
        {C::Image3, Kind::Picture, u"AlgoL"_s, {83, 90, 33, 9}, {},
         Font::Window, {}, -1, true},
        {C::Edit14, Kind::Field, u"AlgoL"_s, {80, 96, 41, 26}, {},
         Font::Text, u"Ecrivez ici le nom de l'angle en conservant la notation de la consigne"_s, 3, true},
        {C::Label8, Kind::Label, u"AlgoL"_s, {128, 100, 11, 24}, {u"="_s},
         Font::Equals, {}, -1, true},
        {C::Edit15, Kind::Field, u"AlgoL"_s, {152, 80, 40, 26}, {},
         Font::Text, u"Complétez avec le nom du côté qui convient"_s, 4, true},
        {C::Label9, Kind::Label, u"AlgoL"_s, {144, 101, 66, 13}, {u"___________"_s},
         Font::Bar, {}, -1, true},
        {C::Edit16, Kind::Field, u"AlgoL"_s, {152, 120, 40, 26}, {},
         Font::Text, u"Complétez avec le nom du côté qui convient"_s, 5, true},
        {C::Button10, Kind::Button, u"AlgoL"_s, {272, 104, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 6, true},
        {C::ComboBox5, Kind::List, u"AlgoL"_s, {36, 176, 45, 27}, {u"sin"_s, u"cos"_s, u"tan"_s},
         Font::List, u"Sélectionnez la relation trigonométrique appropriée"_s, 7, true},
        {C::Edit17, Kind::Field, u"AlgoL"_s, {88, 176, 32, 26}, {},
         Font::Text, u"Remplacez le nom de l'angle par la mesure donnée"_s, 8, true},
        {C::Label10, Kind::Label, u"AlgoL"_s, {128, 180, 11, 24}, {u"="_s},
         Font::Equals, {}, -1, true},
        {C::Edit18, Kind::Field, u"AlgoL"_s, {152, 160, 40, 26}, {},
         Font::Text, u"Remplacez le nom du côté par la longueur si elle est donnée"_s, 9, true},
        {C::Label13, Kind::Label, u"AlgoL"_s, {144, 181, 66, 13}, {u"___________"_s},
         Font::Bar, {}, -1, true},
        {C::Edit19, Kind::Field, u"AlgoL"_s, {152, 200, 40, 26}, {},
         Font::Text, u"Remplacez le nom du côté par la longueur si elle est donnée"_s, 10, true},
        {C::Button11, Kind::Button, u"AlgoL"_s, {272, 184, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 11, true},
        {C::Edit20, Kind::Field, u"AlgoL"_s, {6, 256, 40, 26}, {},
         Font::Text, u"Ecrivez ici le nom de la longueur cherchée"_s, 12, true},
        {C::Label11, Kind::Label, u"AlgoL"_s, {49, 258, 11, 24}, {u"="_s},
         Font::Equals, {}, -1, true},
        {C::Edit21, Kind::Field, u"AlgoL"_s, {64, 256, 40, 26}, {},
         Font::Text, u"Ecrivez ici la mesure qui convient"_s, 13, true},
        {C::ComboBox7, Kind::List, u"AlgoL"_s, {112, 255, 41, 27}, {u"x"_s, u":"_s},
         Font::List, u"Sélectionnez l'opération appropriée"_s, 14, true},
        {C::ComboBox6, Kind::List, u"AlgoL"_s, {156, 255, 45, 27}, {u"sin"_s, u"cos"_s, u"tan"_s},
         Font::List, u"Sélectionnez la relation trigonométrique appropriée"_s, 15, true},
        {C::Edit22, Kind::Field, u"AlgoL"_s, {208, 256, 40, 26}, {},
         Font::Text, u"Ecrivez ici la mesure qui convient"_s, 16, true},
        {C::Button12, Kind::Button, u"AlgoL"_s, {272, 256, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 17, true},
        {C::Edit23, Kind::Field, u"AlgoL"_s, {80, 312, 40, 26}, {},
         Font::Text, u"Ecrivez ici le nom de la longueur cherchée"_s, 18, true},
        {C::Label19, Kind::Label, u"AlgoL"_s, {132, 312, 14, 27}, {u"\u2248"_s},
         Font::Approx, {}, -1, true},
        {C::Edit24, Kind::Field, u"AlgoL"_s, {160, 312, 70, 26}, {},
         Font::Text, u"Ecrivez ici votre réponse sans oublier l'unité"_s, 19, true},
        {C::Button13, Kind::Button, u"AlgoL"_s, {272, 312, 49, 25}, {u"Valider"_s},
         Font::Window, u"Ne cliquez ici qu'après avoir correctement complété la ligne"_s, 20, true},
    };
    // clang-format on
    return rows;
}

// The view's length is passed on explicitly, since a string_view need not end in a null character.
QString nameOf(Control c)
{
    const std::string_view name = velorim::controlName(c);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// \return the focusable controls in the order Tab visits them: the panels take their place in
// the window's order, and inside a panel its own order applies.
QStringList expectedTabChain()
{
    // The key is the place in the window, then the place in the panel. Edit1 in AlgoA gets (0, 0),
    // Button1 gets (1, 0), Button4 gets (0, 1) and Edit13 in AlgoL gets (4, 0), so sorting puts
    // the lines of AlgoA first, then the three buttons, then the lines of AlgoL.
    std::vector<std::pair<std::pair<int, int>, QString>> chain;
    QHash<QString, int> panelPlace;
    // Panel places are gathered in a pass of their own, so the result does not depend on a panel's
    // row standing before the rows of its lines.
    for (const ControlRow &row : controlTable()) {
        if (row.kind == Kind::Panel)
            panelPlace.insert(nameOf(row.control), row.tab);
    }
    for (const ControlRow &row : controlTable()) {
        // Labels and pictures carry -1 and take no focus. A panel has a number, but only to place
        // its lines, so it must not appear in the chain itself.
        if (row.tab < 0 || row.kind == Kind::Panel)
            continue;
        const bool top = row.parent == u"fm"_s;
        chain.push_back({{top ? row.tab : panelPlace.value(row.parent), top ? 0 : row.tab},
                         nameOf(row.control)});
    }
    // Pairs compare member by member, and the name decides only between equal keys. Two controls
    // with the same place would therefore be put in alphabetical order without any failure here,
    // so the tab numbers in one parent have to differ.
    std::sort(chain.begin(), chain.end());
    QStringList names;
    for (const auto &entry : chain)
        names << entry.second;
    return names;
}

// Draws that make DrawLetters, NameSides and GenerateExercise produce one exercise.
struct ScriptedExercise
{
    // The draws line up with the texts: 1, 3, 0 goes with the letters B, D, A, then 49 with 5 cm
    // and 99 with 10 cm, lengths being counted in tenths from one; likewise 34 with 35° and 124
    // with 12,5 cm. The list does not own its numbers: they live as long as the object first
    // initialised with them, so keep scripts as constants at namespace scope and do not return
    // copies of local ones.
    std::initializer_list<int> draws;
    // The value that LengthMode in the state must take, and with it which panel, rounding hint,
    // mark and first field checkFresh() expects on screen.
    bool lengthMode;
    QString consigne, donnees, question;
};

// B, D, A with the right angle at D; type 1 (angle from the cosine), adjacent 5 cm, hypotenuse 10.
const ScriptedExercise AngleExercise = {{1, 3, 0, 1, 0, 49, 99},
                                        false,
                                        u"BDA est rectangle en D."_s,
                                        u"DB = 5 cm et BA = 10 cm"_s,
                                        u"Calculer l'angle ABD"_s};
// A, B, C with the right angle at A; type 2 (adjacent side from the cosine), 35°, 12,5 cm.
const ScriptedExercise LengthExercise = {{0, 1, 2, 0, 1, 34, 124},
                                         true,
                                         u"ABC est rectangle en A."_s,
                                         u"ABC = 35° et BC = 12,5 cm"_s,
                                         u"Calculer BA"_s};

// The entry fields of both panels together. newExercise() fills them and then expects them empty,
// including those in the panel that is not shown.
constexpr std::array<Control, 24> EditFields = {
    C::Edit1,  C::Edit2,  C::Edit3,  C::Edit4,  C::Edit5,  C::Edit6,  C::Edit7,  C::Edit8,
    C::Edit9,  C::Edit10, C::Edit11, C::Edit12, C::Edit13, C::Edit14, C::Edit15, C::Edit16,
    C::Edit17, C::Edit18, C::Edit19, C::Edit20, C::Edit21, C::Edit22, C::Edit23, C::Edit24};
// ComboBox7 is the odd one out: it offers two operations where the others offer three ratios, so
// checks on the number of items treat it apart.
constexpr std::array<Control, 7> Lists = {C::ComboBox1, C::ComboBox2, C::ComboBox3, C::ComboBox4,
                                          C::ComboBox5, C::ComboBox6, C::ComboBox7};
constexpr std::array<Control, 5> AngleRow = {C::Button4, C::Button5, C::Button6, C::Button7,
                                             C::Button8};
constexpr std::array<Control, 5> LengthRow = {C::Button9, C::Button10, C::Button11, C::Button12,
                                              C::Button13};
// The three command buttons and both rows of line buttons, so that a key pressed in a field can be
// shown to click none of them.
constexpr std::array<Control, 13> Buttons = {
    C::Button1, C::Button2, C::Button3,  C::Button4,  C::Button5,  C::Button6, C::Button7,
    C::Button8, C::Button9, C::Button10, C::Button11, C::Button12, C::Button13};

// The window with the state and random source that live beside it, its messages recorded.
struct Program
{
    // Declared before the window, and that order matters. Members are built from top to bottom and
    // destroyed in reverse, so the state, the random source and the message list exist for the
    // whole life of fm, which is given the first two and writes to the third through a callback.
    velorim::ExerciseState state;
    ScriptedRandom random;
    QStringList messages;
    Tfm fm{state, random};

    Program()
    {
        // Messages go to a list instead of a modal box, which would hold the test until somebody
        // closed it. The callback keeps this, so a Program has to stay where it was built.
        fm.setMessageShower([this](const QString &text) { messages << text; });
    }

    // Asking for a control of a working panel builds the panels if they are not built yet.
    template <typename T = QWidget> T *get(Control c) const
    {
        // Gives null when the control is not a T, and callers use the result directly. Ask for the
        // class that the control's kind has in the table, or leave T out for a plain QWidget.
        return qobject_cast<T *>(fm.widget(c));
    }

    // Call this before sending keys. QApplication::focusWidget() is null as long as no window of
    // the program is active, and the keyboard tests send their keys to that widget.
    bool showActive()
    {
        fm.show();
        QApplication::setActiveWindow(&fm);
        return QTest::qWaitForWindowActive(&fm);
    }

    // Shows the window's contents at the percent, as the pupil's choice.
    void zoomTo(int percent) { fm.zoomControl().choose({false, percent}); }

    void newExercise(const ScriptedExercise &exercise)
    {
        // Queued before the click, because the click handler draws its numbers at once. Draws left
        // over would be taken by the next exercise; newExercise() checks that none are.
        random.add(exercise.draws);
        QTest::mouseClick(get<QPushButton>(C::Button1), Qt::LeftButton);
    }

    // \return the focusable controls of the row of the program's own commands, in Tab order;
    // a command not offered now ("Défi") is passed over.
    QStringList rowControls() const
    {
        const QWidget *row = fm.findChild<QWidget *>(u"commandRow"_s);
        QStringList names;
        // The focus chain is a ring, so the walk starts after the window and ends when it comes
        // back to it. Only direct children of the row are kept, in the order in which Tab meets
        // them.
        for (QWidget *w = fm.nextInFocusChain(); w != &fm; w = w->nextInFocusChain()) {
            if (w->parentWidget() == row && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
                names << w->objectName();
        }
        return names;
    }

    // Everything the pupil can see of the window, to compare before and after a command.
    QStringList screen() const
    {
        // One line for each control, with its text and its shown flag, so a comparison of two
        // lists that fails points at the control that changed.
        QStringList seen;
        for (std::size_t i = 0; i < velorim::ControlNames.size(); ++i) {
            const auto c = static_cast<Control>(i);
            seen << u"%1 %2 %3"_s.arg(nameOf(c), fm.text(c)).arg(fm.isShown(c));
        }
        // The name is added only when something has the focus. Losing the focus therefore changes
        // the length of the list, and moving it changes the last entry, so tests that compare
        // screens also watch the focus.
        if (QWidget *focused = QApplication::focusWidget())
            seen << focused->objectName();
        return seen;
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase() first. A
// slot whose name ends in _data runs before the test of the same name and fills its rows, so the
// two names have to be changed together.
class TstWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void controls_data();
    void controls();
    void tabChain();
    void window();
    void resizingMovesNothing();
    void scrollBars_data();
    void scrollBars();
    void pictures();
    void fittedSize_data();
    void fittedSize();
    void icons();
    void desktopIdentity();
    void accessibleNames();
    void angleMarks_data();
    void angleMarks();
    void panelsBuiltOnFirstNeed();

    void zoomSizes_data();
    void zoomSizes();
    void zoomFitsWindow();
    void zoomKeys();
    void zoomShowsFocus();
    void zoomButton();
    void zoomSetting_data();
    void zoomSetting();

    void startFocus();
    void tabSkipsHiddenControls();
    void buttonKeys_data();
    void buttonKeys();
    void keysInFieldsPressNothing_data();
    void keysInFieldsPressNothing();
    void listCompletion_data();
    void listCompletion();

    void newExercise_data();
    void newExercise();
    void formulaReminder_data();
    void formulaReminder();
    void quit();
    void sheetExercise();
    void sheetExerciseDialog_data();
    void sheetExerciseDialog();
    void sheetExerciseNext();
    void sheetNumberOffered();
    void reportExport();
    void reportExportDialog_data();
    void reportExportDialog();
    void reportFileDialog_data();
    void reportFileDialog();

    void messageBox_data();
    void messageBox();
    void messageBoxWrapsLongText();
    void errorBox();
};

void TstWindow::initTestCase()
{
    // The tests close and destroy windows over and over, and quit() does it through the program's
    // own button. Without this line, closing the last visible window would ask the application to
    // quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    velorim::InstallAppearance();
}

void TstWindow::controls_data()
{
    QTest::addColumn<ControlRow>("row");
    // Rows are named after the controls, so one control can be run alone as "controls:Edit1". The
    // name is passed through "%s" because addRow() takes a printf format.
    for (const ControlRow &row : controlTable())
        QTest::addRow("%s", qPrintable(nameOf(row.control))) << row;
}

void TstWindow::controls()
{
    QFETCH(ControlRow, row);
    // The window is built anew for each row and never shown, so the checks see the controls as the
    // constructor leaves them, untouched by any layout or maximizing that showing would bring.
    Program program;
    QWidget *w = program.get(row.control);
    QVERIFY(w);
    QCOMPARE(w->objectName(), nameOf(row.control));
    // Found by name as well as through widget(), so both ways of reaching a control must lead to
    // the same object. Other tests use findChild() where widget() would build the panels.
    QCOMPARE(program.fm.findChild<QWidget *>(nameOf(row.control)), w);

    const QString parent = row.parent == u"fm"_s ? u"clientArea"_s : row.parent;
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->window(), &program.fm);
    // The top-level controls fill the top-left 717 x 555 pixels of the client area.
    const QRect inside = row.parent == u"fm"_s ? QRect(0, 0, 717, 555) : w->parentWidget()->rect();
    // AlgoL reaches the limit exactly: 388 + 329 = 717 and 210 + 345 = 555. Moving or widening it
    // by one pixel fails here, and scrollBars() relies on the same two numbers.
    QVERIFY2(inside.contains(w->geometry()), "lies inside its parent");

    static const QHash<Kind, QByteArray> classes = {
        {Kind::Label, "QLabel"},   {Kind::Picture, "QLabel"},     {Kind::Field, "QLineEdit"},
        {Kind::List, "QComboBox"}, {Kind::Button, "QPushButton"}, {Kind::Panel, "QGroupBox"}};
    // The class name must match exactly. A subclass with its own Q_OBJECT macro reports its own
    // name and would need a new entry in the table.
    QCOMPARE(QByteArray(w->metaObject()->className()), classes.value(row.kind));

    if (row.kind == Kind::Label) {
        // Sized to its text, whatever the font that stands in.
        QCOMPARE(w->pos(), row.geometry.topLeft());
        // The width and height in the table are not compared for labels, because they depend on
        // which font is installed. Only the position is fixed.
        QCOMPARE(w->size(), w->sizeHint());
    } else {
        QCOMPARE(w->geometry(), row.geometry);
    }

    switch (row.kind) {
    case Kind::Label: {
        QCOMPARE(static_cast<QLabel *>(w)->text(), row.texts.value(0));
        QCOMPARE(static_cast<QLabel *>(w)->textFormat(), Qt::PlainText);
        // The text is drawn: the font that stands in has its characters.
        const QImage drawn = w->grab().toImage();
        // Pixels darker than 100 out of 255 count as ink, which leaves out a light background and
        // the faint edges of letters. Both directions are checked: a label with a text must show
        // ink, and the three statement labels, empty at start, must show none.
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                ink += qGray(drawn.pixel(x, y)) < 100;
        }
        QCOMPARE(ink > 0, !row.texts.isEmpty());
        break;
    }
    case Kind::Picture: {
        auto *frame = static_cast<QLabel *>(w);
        QVERIFY(frame->text().isEmpty());
        // A picture of 100 x 20 drawn 33 wide is 33 * 20 / 100 = 6.6 high, cut down to 6. The
        // frame is 9 high, so the alignment to the top left decides where the spare rows go.
        QCOMPARE(frame->pixmap().size(), QSize(33, 6));
        QCOMPARE(frame->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    case Kind::Field:
        QCOMPARE(static_cast<QLineEdit *>(w)->text(), QString());
        // QLineEdit stops at 32767 characters unless told otherwise, so this limit holds only if
        // the window sets it. The line edits inside the lists are held to the same rule.
        QCOMPARE(static_cast<QLineEdit *>(w)->maxLength(), std::numeric_limits<int>::max());
        break;
    case Kind::List: {
        auto *list = static_cast<QComboBox *>(w);
        QCOMPARE(list->lineEdit()->maxLength(), std::numeric_limits<int>::max());
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        QCOMPARE(items, row.texts);
        QVERIFY(list->isEditable());
        // With the default policy, Enter would add the typed text to the items. listCompletion()
        // checks the effect; this checks the setting.
        QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
        // A QComboBox makes its first item current when it is filled, so a list that starts
        // without a choice has to be reset after its items are added. Otherwise "sin" would stand
        // there as if the pupil had chosen it.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QString());
        // The popup rows are 19 pixels high at 100 %. CheckZoomed() expects the same number
        // scaled, so the two have to be changed together.
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->view()->sizeHintForRow(i), 19);
        break;
    }
    case Kind::Button: {
        auto *button = static_cast<QPushButton *>(w);
        QCOMPARE(button->text(), row.texts.value(0));
        // autoDefault lets Return press the button that has the focus, which buttonKeys() relies
        // on. None of the buttons may be the default one.
        QVERIFY(button->autoDefault());
        QVERIFY(!button->isDefault());
        break;
    }
    case Kind::Panel:
        QCOMPARE(static_cast<QGroupBox *>(w)->title(), row.texts.value(0));
        break;
    }

    const FontSpec font = fontSpec(row.font);
    // The family of the form is named, after the installed family that stands in for it where
    // it is missing; the first family named is the one drawn, found without a search.
    QVERIFY2(w->font().families().contains(font.family), qPrintable(w->font().family()));
    QCOMPARE(QFontInfo(w->font()).family(), w->font().families().constFirst());
    QCOMPARE(w->font().pointSize(), font.points);
    QCOMPARE(w->font().bold(), font.bold);
    if (font.family == u"Comic Sans MS"_s) {
        const QString drawn = QFontInfo(w->font()).family();
        // Two families are accepted, since the machine may lack the first. Any other means that
        // the substitution did not work, and texts would then have other widths than the placing
        // of the marks is tested with.
        QVERIFY2(drawn == u"Comic Sans MS"_s || drawn == u"Comic Neue"_s, qPrintable(drawn));
    }

    QCOMPARE(w->toolTip(), row.hint);
    if (!row.hint.isEmpty())
        QCOMPARE(w->toolTipDuration(), velorim::ToolTipDuration);
    // A panel has its place in the tab order but passes the focus to its lines.
    QCOMPARE(bool(w->focusPolicy() & Qt::TabFocus), row.tab >= 0 && row.kind != Kind::Panel);
    // isVisible() would be false throughout, as the window is not shown. isHidden() reads the flag
    // set on the control itself, and the window's own isShown() must agree with it.
    QCOMPARE(w->isHidden(), !row.shown);
    QCOMPARE(program.fm.isShown(row.control), row.shown);
}

void TstWindow::tabChain()
{
    Program program;
    // Asking for a panel makes the window build the lines of both. Before that the chain would
    // hold the command buttons but none of the fields, lists and line buttons.
    QVERIFY(program.get(C::AlgoL));
    QStringList chain;
    for (QWidget *w = program.fm.nextInFocusChain(); w != &program.fm; w = w->nextInFocusChain()) {
        const bool control =
            std::find(velorim::ControlNames.begin(), velorim::ControlNames.end(),
                      w->objectName().toStdString()) != velorim::ControlNames.end();
        if (control && (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
    }
    QCOMPARE(chain, expectedTabChain());
}

void TstWindow::window()
{
    Program program;
    Tfm &fm = program.fm;
    QCOMPARE(fm.objectName(), u"fm"_s);
    QCOMPARE(fm.windowTitle(), u"VELORIM"_s);
    QVERIFY(fm.windowState() & Qt::WindowMaximized);
    // The window has not been shown, so geometry() still gives the rectangle it was set to,
    // although its state already says maximized.
    QCOMPARE(fm.geometry(), QRect(218, -6, 766, 593));
    QVERIFY(fm.font().families().contains(u"Comic Sans MS"_s));
    QCOMPARE(fm.font().pointSize(), 8);
    QCOMPARE(fm.palette().color(QPalette::Window), fm.palette().color(QPalette::Button));
    QVERIFY(fm.toolTip().isEmpty());
    QCOMPARE(fm.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(fm.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(fm.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), velorim::ToolTipWakeUpDelay);
    QCOMPARE(program.get(C::Edit1)->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    // FormCreate filled both rows of "Valider" buttons, in line order.
    for (std::size_t k = 1; k <= 5; ++k) {
        // The state counts lines from 1 and the rows here from 0: AngleButtons[1] is compared with
        // AngleRow[0], Button4, and AngleButtons[5] with AngleRow[4], Button8.
        QCOMPARE(program.state.AngleButtons[k], std::optional<Control>(AngleRow[k - 1]));
        QCOMPARE(program.state.LengthButtons[k], std::optional<Control>(LengthRow[k - 1]));
    }
    QVERIFY(program.messages.isEmpty());
}

void TstWindow::resizingMovesNothing()
{
    Program program;
    Tfm &fm = program.fm;
    // The window starts maximized, and a maximized window does not keep the sizes that the loop
    // gives it. The state is cleared before show() for that reason.
    fm.setWindowState(Qt::WindowNoState);
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));
    // Both panels are shown together, though an exercise shows only one, so the contents reach
    // their full 717 x 555.
    program.fm.setShown(C::AlgoA, true);
    program.fm.setShown(C::AlgoL, true);

    const QPoint place = program.get(C::Button1)->mapTo(&fm, QPoint());
    const QRect panel = program.get(C::AlgoL)->geometry();
    // Larger than the contents, exactly their size, smaller in both directions, then the size of
    // the form. At 500 x 400 the contents no longer fit, and even then the view must stay at its
    // top left corner for Button1 to keep its place.
    for (const QSize size : {QSize(800, 600), QSize(717, 555), QSize(500, 400), QSize(766, 593)}) {
        fm.resize(size);
        // A resize takes effect on the children through events, so they are run before the places
        // are read.
        QCoreApplication::processEvents();
        QCOMPARE(fm.size(), size);
        QCOMPARE(program.get(C::Button1)->mapTo(&fm, QPoint()), place);
        QCOMPARE(program.get(C::AlgoL)->geometry(), panel);
    }
}

void TstWindow::scrollBars_data()
{
    QTest::addColumn<int>("exercise"); // 0: none, 1: an angle exercise, 2: a length exercise
    QTest::addColumn<int>("percent");
    // The outer loop is the percent and each round adds the three situations, giving nine rows.
    // The doubled percent sign prints one, since addRow() formats its text.
    for (int percent : {100, 175, 300}) {
        QTest::addRow("at start, %d %%", percent) << 0 << percent;
        QTest::addRow("angle exercise, %d %%", percent) << 1 << percent;
        QTest::addRow("length exercise, %d %%", percent) << 2 << percent;
    }
}

void TstWindow::scrollBars()
{
    QFETCH(int, exercise);
    QFETCH(int, percent);
    Program program;
    Tfm &fm = program.fm;
    auto *area = fm.findChild<QScrollArea *>();
    QVERIFY(area);
    // Restored before it is shown, so that the sizes at the end of the test are the ones the
    // window really takes.
    fm.setWindowState(Qt::WindowNoState);
    QVERIFY(program.showActive());
    program.zoomTo(percent);
    if (exercise != 0)
        program.newExercise(exercise == 1 ? AngleExercise : LengthExercise);
    // The client area follows what is shown through queued events.
    QCoreApplication::processEvents();

    // The extent of the controls shown now.
    QSize extent;
    for (const ControlRow &row : controlTable()) {
        const QWidget *w = program.get(row.control);
        // Only controls placed directly in the client area count. A panel already covers its own
        // lines, and their coordinates are relative to the panel, so adding them would mix two
        // origins.
        if (row.parent == u"fm"_s && !w->isHidden())
            extent = extent.expandedTo(QSize(w->x() + w->width(), w->y() + w->height()));
    }
    // The figure stands in the other panel's place.
    if (const QWidget *figure = fm.findChild<QWidget *>(u"figurePlace"_s);
        figure && !figure->isHidden())
        extent =
            extent.expandedTo(QSize(figure->x() + figure->width(), figure->y() + figure->height()));
    // At start, the command buttons and the empty statement labels; then both panels' places.
    if (exercise == 0) {
        // Button3 sets the width: 552 + 161 = 713. The height has to stay under 176, where the
        // rounding hints Label20 and Label21 begin, as both are hidden before the first exercise.
        QCOMPARE(extent.width(), velorim::Scaled(713, percent));
        QVERIFY(extent.height() < velorim::Scaled(176, percent));
    } else {
        // The size is the same for both kinds of exercise. With an angle exercise AlgoA ends at
        // 353 across and 553 down, and Button3 at 713, so 717 x 555 is reached only because the
        // figure takes the place of AlgoL.
        QCOMPARE(extent, velorim::ScaledSize(QSize(717, 555), percent));
    }

    // The first four sizes sit on the limit: the exact extent and 30 more in both directions must
    // show no bar, while one pixel less in width or in height must show one.
    for (const QSize size : {extent, extent + QSize(30, 30), extent - QSize(1, 0),
                             extent - QSize(0, 1), QSize(740, 300), QSize(766, 593)}) {
        fm.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(fm.size(), size);
        const bool small = size.width() < extent.width() || size.height() < extent.height();
        // Either bar is enough. A bar takes room from the other direction, so a window one pixel
        // too narrow may well end up with both, and the test does not fix which.
        QVERIFY2((area->horizontalScrollBar()->isVisible() ||
                  area->verticalScrollBar()->isVisible()) == small,
                 qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));
    }
}

void TstWindow::pictures()
{
    // The file: 100 x 20, 1 bit a pixel, palette index 0 black and 1 white.
    QFile file(u":/anglemark.bmp"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A bitmap with two colours has a file header of 14 bytes, an information header of 40 and a
    // palette of 2 x 4 bytes, 62 in all. The pixels follow, so a usable file is longer than that.
    QVERIFY(bytes.size() > 62);
    const auto word = [&](int at, int size) {
        // Four bytes are read in either case and the upper half is masked off for a two-byte
        // field. Reading as little endian gives the same number on any machine.
        return qFromLittleEndian<quint32>(bytes.mid(at, 4).constData()) &
               (size == 2 ? 0xFFFFu : 0xFFFFFFFFu);
    };
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(word(18, 4), 100u);
    QCOMPARE(word(22, 4), 20u);
    QCOMPARE(word(28, 2), 1u);
    // The palette begins at 14 + 40 = 54. The length is given explicitly because the literal
    // contains zero bytes, at the first of which it would otherwise end.
    QCOMPARE(bytes.mid(54, 8), QByteArray("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8));

    const QImage mark = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mark.size(), QSize(100, 20));

    // Black columns of the rows that fix the circumflex's shape.
    const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> rows = {
        {0, {{46, 55}}},
        {1, {{44, 57}}},
        {2, {{41, 47}, {54, 60}}},
        {10, {{19, 26}, {75, 82}}},
        {17, {{0, 6}, {94, 99}}},
        {18, {{0, 4}, {97, 99}}},
        {19, {{0, 1}}}};
    // Both ends of a run belong to it, so {46, 55} is ten black pixels. Each pixel of these rows
    // is compared, so a stray dot outside the runs fails as well as a gap inside one.
    for (const auto &[y, runs] : rows) {
        for (int x = 0; x < 100; ++x) {
            bool black = false;
            for (const auto &[first, last] : runs)
                black = black || (x >= first && x <= last);
            QVERIFY2((mark.pixel(x, y) == qRgb(0, 0, 0)) == black,
                     qPrintable(u"row %1 column %2"_s.arg(y).arg(x)));
        }
    }
    // Every row between holds two strokes 7 or 8 pixels wide.
    for (int y = 2; y <= 16; ++y) {
        // Counted for the whole row: row 2 has 41 to 47 and 54 to 60, which is 7 + 7 = 14, and row
        // 10 has 19 to 26 and 75 to 82, which is 8 + 8 = 16. These are the two limits.
        int black = 0;
        for (int x = 0; x < 100; ++x)
            black += mark.pixel(x, y) == qRgb(0, 0, 0);
        QVERIFY2(black >= 14 && black <= 16, qPrintable(u"row %1"_s.arg(y)));
    }

    // Drawn 33 x 6 at the frame's top-left: the apex dark, the white parts transparent.
    Program program;
    const QImage drawn = program.get<QLabel>(C::accent1)->pixmap().toImage();
    QCOMPARE(drawn.size(), QSize(33, 6));
    // Column 16 of 33 corresponds to about column 48 of 100 in the source, inside the run 46 to 55
    // of its first row, so the apex must be there.
    QVERIFY(qAlpha(drawn.pixel(16, 0)) > 128);
    // The colour has to stay pure black, with any softness carried by the alpha. Ink mixed with
    // the white of the source would leave a pale fringe on the window's grey.
    QCOMPARE(qGray(drawn.pixel(16, 0)), 0);
    // Low in the middle lies the gap between the two strokes. It has to be transparent and not
    // white, since the mark is laid over the statement.
    QCOMPARE(qAlpha(drawn.pixel(16, 5)), 0);
    QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
    QVERIFY(qAlpha(drawn.pixel(0, 5)) > 0);
}

void TstWindow::fittedSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("drawn");
    QTest::addRow("angle mark") << QSize(100, 20) << QSize(33, 9) << QSize(33, 6);
    // A picture that already fits keeps its own size; it is not enlarged to fill the frame.
    QTest::addRow("fits") << QSize(20, 9) << QSize(33, 9) << QSize(20, 9);
    // At the full width of 33 the height is 33 * 10 / 40 = 8.25, which is cut to 8.
    QTest::addRow("wide, height truncated") << QSize(40, 10) << QSize(33, 9) << QSize(33, 8);
    // The full width would need a height of 16.5, more than the 9 there are. The height decides
    // instead, and the width becomes 9 * 100 / 50 = 18.
    QTest::addRow("wide, height bounds") << QSize(100, 50) << QSize(33, 9) << QSize(18, 9);
    // The height decides again: 9 * 10 / 40 = 2.25, cut to a width of 2.
    QTest::addRow("tall") << QSize(10, 40) << QSize(33, 9) << QSize(2, 9);
    // Taller than wide, yet bound by the width: at the full height of 40 it would be 33 wide in a
    // frame of 20. So 20 wide gives 20 * 60 / 50 = 24 high. The choice depends on the two
    // proportions and not on the picture being tall.
    QTest::addRow("tall, width bounds") << QSize(50, 60) << QSize(20, 40) << QSize(20, 24);
}

void TstWindow::fittedSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    QFETCH(QSize, drawn);
    QCOMPARE(velorim::FittedSize(picture, frame), drawn);
}

void TstWindow::icons()
{
    const QImage application(QStringLiteral(VELORIM_RESOURCES "/velorim.ico"));
    const QImage window(u":/window.bmp"_s);
    for (const QImage &icon : {application, window}) {
        QCOMPARE(icon.size(), QSize(32, 32));
        // Both icons keep a palette of at most 16 colours, so saving one again in true colour by
        // way of an editor would be noticed by the count only if the palette grows.
        QVERIFY(icon.colorCount() <= 16);
    }
    int cyan = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = application.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            // The square covers 16 x 16 pixels in the middle of 32 x 32. Inside it only black and
            // cyan may occur; outside it the two icons must agree pixel for pixel, so an edit to
            // one border has to be made in both files.
            const bool inSquare = x >= 8 && x <= 23 && y >= 8 && y <= 23;
            if (inSquare) {
                QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(0, 255, 255));
                cyan += pixel == qRgb(0, 255, 255);
            } else {
                QCOMPARE(pixel, window.pixel(x, y));
            }
        }
    }
    // A square that is merely black would pass the test of its colours, so a minimum of cyan
    // pixels is asked for as well.
    QVERIFY(cyan > 20);
    // The window icon has no square: its centre is the mottled field.
    QVERIFY(window.copy(8, 8, 16, 16).convertToFormat(QImage::Format_RGB32) !=
            application.copy(8, 8, 16, 16).convertToFormat(QImage::Format_RGB32));
    QVERIFY(window.pixel(15, 15) != qRgb(0, 0, 0) || window.pixel(16, 16) != qRgb(0, 0, 0));
}

void TstWindow::desktopIdentity()
{
    const QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    // The identity belongs to the whole application and stays in force for the tests that follow.
    // The application name has to survive it: messageBox() still expects the name of the
    // executable.
    velorim::InstallDesktopIdentity();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VELORIM_APP_ID));
    QCOMPARE(QCoreApplication::applicationName(), fileName);

    // The task bar's icon is the one with the square, pixel for pixel; the title bar keeps the
    // window's own icon.
    const auto pixels = [](const QIcon &icon) {
        // Images of different formats do not compare equal even when they look alike. Both sides
        // are brought to one format first.
        return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage application = QImage(QStringLiteral(VELORIM_RESOURCES "/velorim.ico"))
                                   .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixels(QApplication::windowIcon()), application);
    Program program;
    QCOMPARE(pixels(program.fm.windowIcon()),
             QImage(u":/window.bmp"_s).convertToFormat(QImage::Format_RGB32));
    // The box is built without a parent and given no icon here, so what it reports must be the
    // application's icon and not the one the main window sets for itself.
    velorim::MessageDialog box(u"S O H C A H T O A"_s);
    QCOMPARE(pixels(box.windowIcon()), application);
}

void TstWindow::accessibleNames()
{
    Program program;
    QVERIFY(program.showActive());
    // The statement labels have no text before the first exercise, and a label that is read by its
    // text would then have nothing to say. The exercise also brings a filled statement to each of
    // the three.
    program.newExercise(LengthExercise);
    // Names must be unique only within one parent. "Valider" stands on a button in several lines,
    // so somebody listening to the names needs more than the button's text to tell them apart,
    // while the two panels may repeat each other.
    QHash<QString, QStringList> namesInParent;
    for (const ControlRow &row : controlTable()) {
        QWidget *w = program.get(row.control);
        QVERIFY(w);
        const QString control = nameOf(row.control);
        // Every control that takes the focus says what it is for, and so do the panels and
        // the marks; the other labels are read by their texts.
        const QString name = w->accessibleName();
        if (row.tab >= 0 || row.kind == Kind::Picture)
            QVERIFY2(!name.isEmpty(), qPrintable(control));
        if (!name.isEmpty()) {
            QStringList &taken = namesInParent[row.parent];
            QVERIFY2(!taken.contains(name), qPrintable(control + u": "_s + name));
            taken << name;
        }
        // The interface belongs to Qt, which keeps it in a cache, so it must not be deleted here.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name).isEmpty(), false);
        // A label without a name of its own must be read exactly as it is written, not merely as
        // something that is not empty.
        if (row.kind == Kind::Label && name.isEmpty())
            QCOMPARE(read->text(QAccessible::Name), static_cast<QLabel *>(w)->text());
    }
}

namespace {

// \return the bounds of the pixels that differ between two images of one size.
QRect Difference(const QImage &a, const QImage &b)
{
    // A null rectangle united with one pixel becomes that pixel, so the result is empty exactly
    // when the images are equal. angleMarks() uses isEmpty() to find out that nothing was drawn.
    // The bounds of the first image are used for both.
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

} // namespace

void TstWindow::angleMarks_data()
{
    QTest::addColumn<Control>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("percent");
    // The letters differ much in width, which moves the centre that the mark has to find. The name
    // is the first word of the data but the last of the question, so each name is tried in both
    // labels.
    for (const QString &name : {u"III"_s, u"WMW"_s, u"ABC"_s, u"WVQ"_s, u"JTG"_s}) {
        QTest::addRow("data %s", qPrintable(name)) << C::donnees << name << 100;
        QTest::addRow("question %s", qPrintable(name)) << C::question << name << 100;
    }
    // The narrowest and the widest names at every other size.
    for (int percent : velorim::ZoomSteps) {
        for (const QString &name : {u"III"_s, u"WMW"_s}) {
            // The rows above already hold these two names at 100 %.
            if (percent == 100)
                continue;
            QTest::addRow("data %s, %d %%", qPrintable(name), percent)
                << C::donnees << name << percent;
            QTest::addRow("question %s, %d %%", qPrintable(name), percent)
                << C::question << name << percent;
        }
    }
}

void TstWindow::angleMarks()
{
    QFETCH(Control, label);
    QFETCH(QString, name);
    QFETCH(int, percent);
    Program program;
    QVERIFY(program.showActive());
    program.zoomTo(percent);
    const bool data = label == C::donnees;
    const QString before = data ? QString() : u"Calculer l'angle "_s;
    const QString text = data ? name + u" = 35° et BC = 12,5 cm"_s : before + name;
    // Set through the window and not on the label, because it is the window that places the mark
    // over the name. The later texts go straight to the label, as they serve only to measure the
    // letters.
    program.fm.setLabel(label, text);
    const Control markControl = data ? C::accent1 : C::accent2;
    program.fm.setShown(markControl, true);
    auto *statement = program.get<QLabel>(label);
    QWidget *mark = program.get(markControl);
    const QString drawn = QFontInfo(statement->font()).family();
    QVERIFY2(drawn == u"Comic Sans MS"_s || drawn == u"Comic Neue"_s, qPrintable(drawn));

    // Grabbed as the pupil sees them: the mark's ink is what the mark adds to the picture, the
    // name's ink what its letters add to the text before them.
    QWidget *area = statement->parentWidget();
    // The rectangle is fixed before anything changes. The images grabbed afterwards then have one
    // size and one origin, so their differences can be compared with each other.
    const QRect seen = statement->geometry() | mark->geometry();
    // Grabbed from the parent, as the mark and the label are separate widgets that lie over each
    // other. A grab of the label alone would not contain the mark.
    const QImage withMark = area->grab(seen).toImage();
    // Stays hidden from here on, so that the letters are measured without the mark's own pixels.
    mark->hide();
    const QImage withName = area->grab(seen).toImage();
    const QRect markInk = Difference(withMark, withName);
    statement->setText(before + name);
    const QImage upToName = area->grab(seen).toImage();
    statement->setText(before);
    // Only the name differs between the two texts. For the data label the text before it is empty,
    // so the whole label is what the name adds.
    const QRect nameInk = Difference(upToName, area->grab(seen).toImage());
    QVERIFY(!markInk.isEmpty());
    QVERIFY(!nameInk.isEmpty());

    // Over the whole name, centred within a pixel, and just above its letters.
    const QString where = u"mark %1 to %2, name %3 to %4"_s.arg(markInk.left())
                              .arg(markInk.right())
                              .arg(nameInk.left())
                              .arg(nameInk.right());
    QVERIFY2(markInk.left() <= nameInk.left() && markInk.right() >= nameInk.right(),
             qPrintable(where));
    // The sum of both edges is twice the centre, so a difference of 2 is one pixel. A mark from 10
    // to 42 over a name from 12 to 38 gives 52 against 50, which is just accepted. Comparing the
    // sums avoids halving an odd number.
    QVERIFY2(qAbs((markInk.left() + markInk.right()) - (nameInk.left() + nameInk.right())) <= 2,
             qPrintable(where));
    QVERIFY(markInk.bottom() < nameInk.top());
    // Rows are counted downwards, so the mark's bottom must be the smaller number. The gap allowed
    // grows with the size: 5 pixels at 100 % and 15 at 300 %.
    QVERIFY(nameInk.top() - markInk.bottom() <= velorim::Scaled(5, percent));
}

void TstWindow::panelsBuiltOnFirstNeed()
{
    Program program;
    QVERIFY(program.showActive());
    // Looked up with findChild() and not with get(), which would itself build the panels and make
    // the check meaningless.
    QCOMPARE(program.fm.findChild<QLineEdit *>(), nullptr);
    QCOMPARE(program.fm.findChild<QComboBox *>(), nullptr);
    // The panels themselves exist from the start, as empty boxes. Only what stands inside them
    // waits.
    QCOMPARE(program.fm.findChild<QGroupBox *>(u"AlgoA"_s)->children().size(), 0);

    // The first "Nouvelle consigne" builds both panels, with their lines in place.
    program.newExercise(AngleExercise);
    // An editable list contains a QLineEdit of its own, which a search by class would count too.
    // The pattern keeps the 24 fields named Edit1 to Edit24.
    QCOMPARE(program.fm.findChildren<QLineEdit *>(QRegularExpression(u"^Edit"_s)).size(), 24);
    QCOMPARE(program.fm.findChildren<QComboBox *>().size(), 7);
    QCOMPARE(QApplication::focusWidget(), program.fm.findChild<QLineEdit *>(u"Edit1"_s));
}

namespace {

// \return whether a length is within a pixel of the one given at 100 %, taken at percent.
bool Near(int actual, int given, int percent)
{
    // The given length is scaled without rounding, so either way of rounding passes. A width of
    // 161 at 125 % is 201.25, and both 201 and 202 are accepted while 200 is not.
    return qAbs(actual - given * percent / 100.0) <= 1.0;
}

// The position and the size are judged apart, each within its own pixel, so the right edge may be
// off by up to two. Overlaps that could come of this are looked for in zoomSizes().
bool Near(const QRect &actual, const QRect &given, int percent)
{
    return Near(actual.x(), given.x(), percent) && Near(actual.y(), given.y(), percent) &&
           Near(actual.width(), given.width(), percent) &&
           Near(actual.height(), given.height(), percent);
}

// Used for failure messages only, where a comparison of numbers would not say which control was
// meant.
QString Describe(const QString &name, const QRect &r)
{
    return u"%1 at %2, %3, %4 x %5"_s.arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(
        r.height());
}

// \return the places in the client area of the controls shown, of the row of the program's
// commands and what it holds, and of the figure's place, by name.
QHash<QString, QRect> ShownPlaces(const Program &program)
{
    const QWidget *area = program.fm.findChild<QWidget *>(u"clientArea"_s);
    QWidget *row = program.fm.findChild<QWidget *>(u"commandRow"_s);
    // The figure's place may not exist yet and is then null, which the loop below allows for. The
    // command row must exist, as its children are listed at once.
    QList<QWidget *> widgets{row, program.fm.findChild<QWidget *>(u"figurePlace"_s)};
    widgets << row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const ControlRow &control : controlTable())
        widgets << program.get(control.control);
    QHash<QString, QRect> places;
    for (const QWidget *w : widgets) {
        // Here isVisible() is meant, not the control's own flag: the lines of a hidden panel must
        // drop out. The window therefore has to be shown before this is called, or the result is
        // empty.
        if (w && w->isVisible())
            places.insert(w->objectName(), QRect(w->mapTo(area, QPoint()), w->size()));
    }
    return places;
}

// Checks every control of the window with a length exercise, at percent: its place and size
// are the given ones at that percent within a pixel (a label's size is its text's), its font is
// at that percent, the marks and the lists' items too; so are the figure's place, the hint and
// the score, and the row of the program's commands.
void CheckZoomed(const Program &program, int percent)
{
    const QImage markSource(u":/anglemark.bmp"_s);
    // A comparison that fails leaves only this function. The caller has to ask
    // QTest::currentTestFailed() before it goes on, as zoomSizes() does.
    for (const ControlRow &row : controlTable()) {
        QWidget *w = program.get(row.control);
        const QRect place = w->geometry();
        const QString where = Describe(nameOf(row.control), place);
        // The x given for accent1 and accent2 in the table holds only before an exercise, since
        // they are then moved over a name whose width depends on the font. Only the height can be
        // foretold.
        if (row.control == C::accent1 || row.control == C::accent2) {
            // Placed over the angle's name (angleMarks), as high as the frame.
            QCOMPARE(place.height(), velorim::Scaled(9, percent));
        } else if (row.kind == Kind::Label) {
            QVERIFY2(Near(place.x(), row.geometry.x(), percent) &&
                         Near(place.y(), row.geometry.y(), percent),
                     qPrintable(where));
            // A label is not stretched by the percent but measured again in the larger font, whose
            // widths need not grow in exact proportion.
            QCOMPARE(w->size(), w->sizeHint());
        } else {
            QVERIFY2(Near(place, row.geometry, percent), qPrintable(where));
        }
        QCOMPARE(w->font().pointSizeF(), fontSpec(row.font).points * percent / 100.0);
        if (row.kind == Kind::Picture && row.control != C::accent1 && row.control != C::accent2) {
            // Drawn smooth from the picture itself at the size: 33 x 6 at that percent.
            const QImage drawn = static_cast<QLabel *>(w)->pixmap().toImage();
            QVERIFY2(Near(drawn.width(), 33, percent) && Near(drawn.height(), 6, percent),
                     qPrintable(where));
            // Compared with a picture made afresh from the source at this size. Enlarging the 33 x
            // 6 pixmap already on the label would give a blurred image and fail, also after the
            // size has been changed several times.
            QCOMPARE(drawn, velorim::FramePicture(markSource, w->size(), percent).toImage());
        }
        if (row.kind == Kind::List) {
            auto *list = static_cast<QComboBox *>(w);
            for (int i = 0; i < list->count(); ++i)
                QCOMPARE(list->view()->sizeHintForRow(i), velorim::Scaled(19, percent));
        }
    }

    const QWidget *figurePlace = program.fm.findChild<QWidget *>(u"figurePlace"_s);
    QVERIFY(figurePlace && figurePlace->isVisible());
    // The rectangle is that of AlgoA, which a length exercise leaves free. Called with an angle
    // exercise, the function would find the figure on the other side and fail here.
    QVERIFY2(Near(figurePlace->geometry(), QRect(24, 208, 329, 345), percent),
             qPrintable(Describe(u"figure"_s, figurePlace->geometry())));
    for (const auto &[name, points] :
         {std::pair{u"figure"_s, 10}, {u"hint"_s, 10}, {u"score"_s, 8}})
        QCOMPARE(figurePlace->findChild<QWidget *>(name)->font().pointSizeF(),
                 points * percent / 100.0);

    const QWidget *row = program.fm.findChild<QWidget *>(u"commandRow"_s);
    // The row ends where Button3 does, 24 + 689 = 713. It starts at 72, below the buttons that end
    // at 65, and ends at 100, above the marks at 130.
    QVERIFY2(Near(row->geometry(), QRect(24, 72, 689, 28), percent),
             qPrintable(Describe(u"commandRow"_s, row->geometry())));
    const QWidget *button = row->findChild<QWidget *>(u"zoomButton"_s);
    QVERIFY(row->rect().contains(button->geometry()));
    QCOMPARE(button->font().pointSizeF(), 8 * percent / 100.0);
}

} // namespace

void TstWindow::zoomSizes_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : velorim::ZoomSteps)
        QTest::addRow("%d %%", percent) << percent;
}

void TstWindow::zoomSizes()
{
    QFETCH(int, percent);
    // Both with the same length exercise: the figure in the angle panel's place, the mark over
    // the data.
    Program normal, zoomed;
    // Two windows side by side: one stays at 100 % and supplies the places to compare with, so the
    // test needs no second table of figures for the overlaps.
    QVERIFY(normal.showActive());
    QVERIFY(zoomed.showActive());
    // Chosen before the first exercise builds the panels and the figure.
    zoomed.zoomTo(percent);
    normal.newExercise(LengthExercise);
    zoomed.newExercise(LengthExercise);
    CheckZoomed(zoomed, percent);
    // The checks in CheckZoomed() return only from that function when they fail, so without this
    // the test would go on with a window already known to be wrong.
    if (QTest::currentTestFailed())
        return;

    // No two controls overlap that did not at 100 %.
    const QHash<QString, QRect> atNormal = ShownPlaces(normal);
    const QHash<QString, QRect> atZoom = ShownPlaces(zoomed);
    // The same widgets must be visible at both sizes. It also makes the lookups below sound, as a
    // missing name would give an empty rectangle, which intersects nothing and would pass.
    QCOMPARE(QSet<QString>(atZoom.keyBegin(), atZoom.keyEnd()),
             QSet<QString>(atNormal.keyBegin(), atNormal.keyEnd()));
    for (auto a = atNormal.begin(); a != atNormal.end(); ++a) {
        for (auto b = std::next(a); b != atNormal.end(); ++b) {
            // Some pairs overlap by design, such as a panel and its lines or the row and its
            // button. Only pairs that are apart at 100 % are held to staying apart. Starting at
            // the next entry takes each pair once.
            if (!a.value().intersects(b.value()))
                QVERIFY2(!atZoom[a.key()].intersects(atZoom[b.key()]),
                         qPrintable(Describe(a.key(), atZoom[a.key()]) + u" and "_s +
                                    Describe(b.key(), atZoom[b.key()])));
        }
    }

    // Live both ways: at 100 % again every place is the one at 100 %, then at the size again.
    zoomed.zoomTo(100);
    // Exact, with no pixel of tolerance. Places have to be computed from the original figures each
    // time, because scaling the current ones would gather rounding errors on the way there and
    // back.
    QCOMPARE(ShownPlaces(zoomed), atNormal);
    zoomed.zoomTo(percent);
    CheckZoomed(zoomed, percent);
    QCOMPARE(ShownPlaces(zoomed), atZoom);
}

void TstWindow::zoomFitsWindow()
{
    Program program;
    Tfm &fm = program.fm;
    auto *area = fm.findChild<QScrollArea *>();
    fm.setWindowState(Qt::WindowNoState);
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    // The first member asks for fitting to the window; the percent that goes with it is then only
    // a companion value.
    fm.zoomControl().choose({true, velorim::NormalZoom});
    // The largest size at which the whole client area fits the window, as the window changes.
    const std::pair<QSize, int> sizes[] = {{{1920, 1080}, 194}, {{1280, 720}, 129},
                                           {{1000, 1000}, 139}, {{700, 500}, 100},
                                           {{766, 593}, 106},   {{1920, 1080}, 194}};
    // The smaller proportion wins, cut to a whole percent: 1920 x 1080 allows 267 across but 1080
    // / 555 = 194 down, and 1000 x 1000 allows 180 down but 1000 / 717 = 139 across. At 700 x 500
    // the contents would need less than 100 %, where fitting stops. The first size comes again at
    // the end to show that it also grows back.
    for (const auto &[size, percent] : sizes) {
        fm.resize(size);
        QCoreApplication::processEvents();
        const QString where = u"%1 x %2"_s.arg(size.width()).arg(size.height());
        QVERIFY2(fm.zoomControl().percent() == percent, qPrintable(where));
        const bool fits = size.width() >= 717 && size.height() >= 555;
        QVERIFY2(area->horizontalScrollBar()->isVisible() == !fits ||
                     area->verticalScrollBar()->isVisible() == !fits,
                 qPrintable(where));
        if (fits)
            QVERIFY2(area->viewport()->rect().contains(area->widget()->geometry()),
                     qPrintable(where));
    }

    // A step leaves the fitting: the size stays when the window changes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(fm.zoomControl().percent(), 175);
    fm.resize(1280, 720);
    QCoreApplication::processEvents();
    QCOMPARE(fm.zoomControl().percent(), 175);
    // At 175 % the contents are 555 * 1.75 = 971 high in a window of 720, so the vertical bar
    // proves that the size was really kept. Fitting would have gone back to 129.
    QVERIFY(area->verticalScrollBar()->isVisible());
}

void TstWindow::zoomKeys()
{
    Program program;
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    QTest::keyClicks(program.get(C::Edit1), u"BDA"_s);
    const QStringList before = program.screen();
    const auto press = [](Qt::Key key) {
        // Sent to the field that has the focus, as when the pupil is typing. The field must
        // neither swallow the key nor insert its character.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    };
    const auto percent = [&program] { return program.fm.zoomControl().percent(); };
    const QPushButton *button = program.fm.zoomControl().sizesButton();

    // Ctrl++ goes up the steps to the largest, Ctrl+- down, Ctrl+0 back to 100 %; the button
    // says the size.
    QList<int> seen;
    QStringList shown;
    // Seven steps up where six reach 300 %, so the seventh must change nothing, and the last step
    // down must likewise stay at 100 %. Ctrl with the equals key counts as a step up, for
    // keyboards on which plus needs Shift.
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus,
                        Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_0,
                        Qt::Key_Equal, Qt::Key_Minus, Qt::Key_Minus}) {
        press(key);
        seen << percent();
        shown << button->text();
    }
    QCOMPARE(seen, (QList<int>{125, 150, 175, 200, 250, 300, 300, 250, 200, 100, 125, 100, 100}));
    // The fourth and fifth presses, which reached 200 and 250.
    QCOMPARE(shown.mid(3, 2), (QStringList{u"Taille : 200 %"_s, u"Taille : 250 %"_s}));
    // Nothing typed, nothing else changed, the focus where it was.
    QCOMPARE(program.screen(), before);
    QVERIFY(program.messages.isEmpty());
}

void TstWindow::zoomShowsFocus()
{
    // At 300 % in the restored window, the view scrolls to the control the program moves the
    // focus to.
    Program program;
    Tfm &fm = program.fm;
    fm.setWindowState(Qt::WindowNoState);
    QVERIFY(program.showActive());
    program.zoomTo(300);
    program.newExercise(AngleExercise);
    auto *area = fm.findChild<QScrollArea *>();
    // Edit12 stands at the bottom of the panel, Edit2 well above it and Edit7 in between, so the
    // view has to scroll down, up and down again. At 300 % they are spread over far more height
    // than the window shows.
    for (Control field : {C::Edit12, C::Edit2, C::Edit7}) {
        fm.focus(field);
        // The scrolling may wait for queued events, so they are run before the position is read.
        QCoreApplication::processEvents();
        QWidget *w = program.get(field);
        const QRect seen(w->mapTo(area->viewport(), QPoint()), w->size());
        QVERIFY2(area->viewport()->rect().contains(seen), qPrintable(nameOf(field)));
    }
}

void TstWindow::zoomButton()
{
    Program program;
    QVERIFY(program.showActive());
    QPushButton *button = program.fm.zoomControl().sizesButton();
    QVERIFY(button->isVisible() && button->isEnabled());
    QCOMPARE(button->objectName(), u"zoomButton"_s);
    QCOMPARE(button->text(), u"Taille : 100 %"_s);
    QCOMPARE(button->accessibleName(), u"Taille de l'affichage"_s);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(read->text(QAccessible::Name), u"Taille de l'affichage"_s);
    QCOMPARE(read->text(QAccessible::Description), u"100 %"_s);
    QVERIFY(!button->toolTip().isEmpty());
    // At the right end of the row, between the command buttons and the statement.
    const QWidget *row = button->parentWidget();
    QCOMPARE(row->objectName(), u"commandRow"_s);
    QCOMPARE(button->geometry().right(), row->rect().right());
    // The menu does not exist until it is opened for the first time, so its pointer can be asked
    // for only after the space bar has been pressed.
    QCOMPARE(program.fm.zoomControl().sizes(), nullptr);
    const auto percent = [&program] { return program.fm.zoomControl().percent(); };

    // The keyboard reaches it from the command buttons; the space bar drops the sizes down,
    // the one shown current, and the arrows and Enter take another.
    for (int tab = 0; tab < 10 && QApplication::focusWidget() != button; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The search above gives up after ten presses of Tab, so a button that cannot be reached fails
    // here and does not loop for ever.
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    QMenu *sizes = program.fm.zoomControl().sizes();
    QVERIFY(sizes);
    QTRY_VERIFY(sizes->isVisible());
    QStringList items;
    for (const QAction *action : sizes->actions()) {
        if (!action->isSeparator())
            items << action->text();
    }
    QCOMPARE(items, (QStringList{u"100 %"_s, u"125 %"_s, u"150 %"_s, u"175 %"_s, u"200 %"_s,
                                 u"250 %"_s, u"300 %"_s, u"Ajuster à la fenêtre"_s}));
    // The current size must already be highlighted, since the next key counts from it: one press
    // of Down from 100 % gives 125 %.
    QCOMPARE(sizes->activeAction()->text(), u"100 %"_s);
    QVERIFY(sizes->activeAction()->isChecked());
    // Keys go to the menu itself, because an open popup takes the keyboard away from the button.
    QTest::keyClick(sizes, Qt::Key_Down);
    QTest::keyClick(sizes, Qt::Key_Return);
    QTRY_VERIFY(!sizes->isVisible());
    QCOMPARE(percent(), 125);
    QCOMPARE(button->text(), u"Taille : 125 %"_s);
    QCOMPARE(read->text(QAccessible::Description), u"125 %"_s);

    // The mouse drops them down too, written at the window's size, and takes one.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(sizes->isVisible());
    // Expected at 125 %, the size just chosen from this same menu, so the menu has to follow the
    // window each time it opens and not only when it is built.
    QCOMPARE(sizes->font().pointSizeF(), QApplication::font(sizes).pointSizeF() * 125 / 100);
    QAction *fits = sizes->actions().constLast();
    QCOMPARE(fits->text(), u"Ajuster à la fenêtre"_s);
    QTest::mouseClick(sizes, Qt::LeftButton, {}, sizes->actionGeometry(fits).center());
    QTRY_VERIFY(!sizes->isVisible());
    QCOMPARE(program.fm.zoomControl().choice(), (velorim::ZoomChoice{true, velorim::NormalZoom}));
    QVERIFY(button->text().startsWith(u"Taille : ajustée, "_s));
    // After the menu has closed, the focus must be back on the button, or a pupil using the
    // keyboard would lose the place in the window.
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(program.messages.isEmpty());
}

void TstWindow::zoomSetting_data()
{
    QTest::addColumn<QString>("kept");  // the setting's line before the start; none when null
    QTest::addColumn<int>("percent");   // the size at start, in a window of 1000 x 800
    QTest::addColumn<QString>("shown"); // on the button
    const QString normal = u"Taille : 100 %"_s;
    // A null string means that no file is written at all, whereas the row named "empty" writes the
    // key without a value. zoomSetting() tells them apart with isNull(), so the two must not be
    // merged.
    QTest::addRow("nothing kept") << QString() << 100 << normal;
    QTest::addRow("150 %%") << u"zoom=150"_s << 150 << u"Taille : 150 %"_s;
    QTest::addRow("300 %%") << u"zoom=300"_s << 300 << u"Taille : 300 %"_s;
    // In 1000 x 800 the width decides: 1000 / 717 gives 139 %, while 800 / 555 would allow 144.
    QTest::addRow("fits the window") << u"zoom=fit"_s << 139 << u"Taille : ajustée, 139 %"_s;
    // The comma matters here: QSettings reads an unquoted value with a comma as a list of strings
    // and not as one text.
    QTest::addRow("damaged") << u"zoom=1,5 fois"_s << 100 << normal;
    QTest::addRow("not a number") << u"zoom=grand"_s << 100 << normal;
    QTest::addRow("above 300 %%") << u"zoom=400"_s << 100 << normal;
    QTest::addRow("below 100 %%") << u"zoom=50"_s << 100 << normal;
    // Between two steps, yet not rounded to the nearer one. A value that the menu could not have
    // stored falls back to 100 %.
    QTest::addRow("not a step") << u"zoom=137"_s << 100 << normal;
    QTest::addRow("empty") << u"zoom="_s << 100 << normal;
}

void TstWindow::zoomSetting()
{
    QFETCH(QString, kept);
    QFETCH(int, percent);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    const QString file = folder.filePath(u"velorim.conf"_s);
    // A file that cannot be opened reads as empty, so with nothing kept the later comparison also
    // shows that the program wrote nothing on starting.
    const auto contents = [&file] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    if (!kept.isNull()) {
        QFile write(file);
        QVERIFY(write.open(QIODevice::WriteOnly));
        write.write((u"[window]\n"_s + kept + u"\n"_s).toUtf8());
    }
    const QByteArray before = contents();

    int next = 0;
    {
        // Declared before the window, which holds a pointer to it, and so destroyed after it. At
        // the end of the block both are gone and the values are on disk, as when the program has
        // ended.
        QSettings settings(file, QSettings::IniFormat);
        Program program;
        program.fm.setWindowState(Qt::WindowNoState);
        program.fm.resize(1000, 800);
        // Given before the window is shown, so that its first appearance already has the kept
        // size.
        program.fm.zoomControl().keepIn(&settings);
        QVERIFY(program.showActive());
        QCoreApplication::processEvents();
        QCOMPARE(program.fm.zoomControl().percent(), percent);
        QCOMPARE(program.fm.zoomControl().sizesButton()->text(), shown);
        QCOMPARE(program.get(C::Button1)->width(), velorim::Scaled(161, percent));
        // What is kept, even damaged, stays as it is until the pupil chooses.
        settings.sync();
        // A damaged value is ignored but not corrected. Rewriting it on start would change the
        // pupil's file without any choice having been made.
        QCOMPARE(contents(), before);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        // The step is taken from the size on screen: from 139 fitted to the window it goes to 150,
        // and from 300 it stays at 300. The new number replaces the word for fitting in the file.
        next = velorim::ZoomIn(percent);
        QCOMPARE(program.fm.zoomControl().percent(), next);
    }
    // The next start shows the pupil's last choice.
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value(u"window/zoom"_s).toString(), QString::number(next));
    Program program;
    program.fm.zoomControl().keepIn(&settings);
    QCOMPARE(program.fm.zoomControl().percent(), next);
}

void TstWindow::startFocus()
{
    Program program;
    QVERIFY(program.showActive());
    // AlgoA comes first in the chain but is hidden, so the focus falls on the first control that
    // can be seen.
    QCOMPARE(QApplication::focusWidget(), program.get(C::Button1));
    // The program's own commands come after the three buttons, the size of the window last.
    const QStringList row = program.rowControls();
    QVERIFY(!row.isEmpty());
    QCOMPARE(row.last(), u"zoomButton"_s);
    // Goes round once and one step beyond, so it also proves that the chain closes. The way back
    // below starts from Button2, where this list ends.
    const QStringList forward =
        QStringList{u"Button2"_s, u"Button3"_s} + row + QStringList{u"Button1"_s, u"Button2"_s};
    for (const QString &next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QStringList backward{u"Button1"_s};
    std::copy(row.rbegin(), row.rend(), std::back_inserter(backward));
    backward << u"Button3"_s;
    for (const QString &previous : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), previous);
    }
}

void TstWindow::tabSkipsHiddenControls()
{
    Program program;
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    QCOMPARE(QApplication::focusWidget(), program.get(C::Edit1));
    QStringList order;
    // After Button6 comes Edit11 directly: the line between them, from Edit8 to Button7, starts
    // hidden, and the whole of AlgoL is hidden too. Tab must pass over both without stopping.
    for (Control next : {C::Button4, C::ComboBox1, C::Edit2, C::Edit3, C::Edit4, C::Button5,
                         C::ComboBox2, C::Edit5, C::Edit6, C::Edit7, C::Button6, C::Edit11,
                         C::Edit12, C::Button8, C::Button1, C::Button2, C::Button3})
        order << nameOf(next);
    order << program.rowControls() << nameOf(C::Edit1);
    for (const QString &next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }

    program.newExercise(LengthExercise);
    QCOMPARE(QApplication::focusWidget(), program.get(C::Edit13));
    // Hides the button as an accepted line would, to see that Tab goes from Edit13 straight to
    // ComboBox4.
    program.fm.setShown(C::Button9, false);
    for (Control next : {C::ComboBox4, C::Edit14}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), nameOf(next));
    }
    // Going back from the first field leads to Button3, because the program's own row stands after
    // AlgoL in the chain although it is drawn above the panel.
    for (Control previous : {C::ComboBox4, C::Edit13, C::Button3}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), nameOf(previous));
    }
}

void TstWindow::buttonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("space") << int(Qt::Key_Space);
    QTest::addRow("return") << int(Qt::Key_Return);
    QTest::addRow("enter") << int(Qt::Key_Enter);
}

void TstWindow::buttonKeys()
{
    QFETCH(int, key);
    Program program;
    QVERIFY(program.showActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), program.get(C::Button2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(program.messages, QStringList{velorim::FormulaReminder});

    // Queued before the key is sent: pressing Button1 draws the numbers at once.
    program.random.add(AngleExercise.draws);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(program.fm.text(C::Consigne), AngleExercise.consigne);
}

void TstWindow::keysInFieldsPressNothing_data()
{
    QTest::addColumn<Control>("field");
    QTest::addColumn<int>("key");
    QTest::addRow("return in a field") << C::Edit3 << int(Qt::Key_Return);
    QTest::addRow("enter in a field") << C::Edit1 << int(Qt::Key_Enter);
    QTest::addRow("escape in a field") << C::Edit12 << int(Qt::Key_Escape);
    QTest::addRow("return in a list") << C::ComboBox1 << int(Qt::Key_Return);
    QTest::addRow("escape in a list") << C::ComboBox2 << int(Qt::Key_Escape);
}

void TstWindow::keysInFieldsPressNothing()
{
    QFETCH(Control, field);
    QFETCH(int, key);
    Program program;
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Held by pointer because a QSignalSpy can be neither copied nor moved, which a vector would
    // need when it grows.
    for (Control button : Buttons)
        spies.push_back(
            std::make_unique<QSignalSpy>(program.get<QPushButton>(button), &QPushButton::clicked));

    program.get(field)->setFocus();
    // "AB" begins none of the items, so a list completes nothing here and the text under test is
    // the same for fields and lists.
    QTest::keyClicks(QApplication::focusWidget(), u"AB"_s);
    // Taken after the typing, so any difference found later comes from the key alone. It would
    // show a cleared text or a moved focus as well as a button's effect.
    const QStringList before = program.screen();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    QVERIFY(program.messages.isEmpty());
    QCOMPARE(program.screen(), before);
}

void TstWindow::listCompletion_data()
{
    QTest::addColumn<Control>("list");
    QTest::addColumn<QString>("typed"); // '\b' stands for Backspace
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addRow("c") << C::ComboBox1 << u"c"_s << u"cos"_s << u"os"_s;
    // The typed character keeps its case and only the missing part is taken from the item, giving
    // "Cos" and not "cos".
    QTest::addRow("capital C kept") << C::ComboBox1 << u"C"_s << u"Cos"_s << u"os"_s;
    QTest::addRow("t") << C::ComboBox4 << u"t"_s << u"tan"_s << u"an"_s;
    QTest::addRow("sI") << C::ComboBox6 << u"sI"_s << u"sIn"_s << u"n"_s;
    QTest::addRow("whole item") << C::ComboBox1 << u"sin"_s << u"sin"_s << QString();
    QTest::addRow("backspace removes the completion")
        << C::ComboBox1 << u"c\b"_s << u"c"_s << QString();
    // "co" becomes "cos" with "s" selected. The first Backspace removes the selection and leaves
    // "co", the second leaves "c". Completing again after a Backspace would bring the item back,
    // and the pupil could not delete it.
    QTest::addRow("backspace, then the character")
        << C::ComboBox2 << u"co\b\b"_s << u"c"_s << QString();
    QTest::addRow("backspace to empty") << C::ComboBox2 << u"co\b\b\b"_s << QString() << QString();
    // After "t" the selection is "an", so the next key replaces it and the text is "tA".
    // Completion then starts anew from those two characters and adds "n".
    QTest::addRow("completion replaced") << C::ComboBox5 << u"tA"_s << u"tAn"_s << u"n"_s;
    // The "x" replaces the proposed "os". As no item begins with "cx", the text must stay as
    // typed.
    QTest::addRow("no item: cx") << C::ComboBox1 << u"cx"_s << u"cx"_s << QString();
    QTest::addRow("no item: z") << C::ComboBox5 << u"z"_s << u"z"_s << QString();
    QTest::addRow("past an item") << C::ComboBox4 << u"sinus"_s << u"sinus"_s << QString();
    QTest::addRow("operation x") << C::ComboBox7 << u"x"_s << u"x"_s << QString();
    // The item "x" matches without regard to case and has nothing left to add, so the capital
    // stays.
    QTest::addRow("operation X") << C::ComboBox7 << u"X"_s << u"X"_s << QString();
    QTest::addRow("operation :") << C::ComboBox7 << u":"_s << u":"_s << QString();
}

void TstWindow::listCompletion()
{
    QFETCH(Control, list);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    Program program;
    QVERIFY(program.showActive());
    // A control in a hidden panel cannot take the focus, and the rows name lists from both panels.
    program.fm.setShown(C::AlgoA, true);
    program.fm.setShown(C::AlgoL, true);
    auto *box = program.get<QComboBox>(list);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);

    box->setFocus();
    QCOMPARE(QApplication::focusWidget(), box);
    for (QChar c : typed) {
        // The row's text marks Backspace with a character of its own. Sent as a text it would not
        // be the key the list reacts to.
        if (c == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(c));
    }
    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->lineEdit()->selectedText(), selected);
    QCOMPARE(program.fm.text(list), text);

    // Enter takes the text as it stands and adds no item.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->currentText(), text);
    QStringList after;
    for (int i = 0; i < box->count(); ++i)
        after << box->itemText(i);
    QCOMPARE(after, items);

    // Emptied, the list keeps its items and has no selection.
    program.fm.clear(list);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->count(), items.size());
}

void TstWindow::newExercise_data()
{
    QTest::addColumn<bool>("firstIsLength");
    QTest::addColumn<bool>("secondIsLength");
    QTest::addRow("angle, then angle") << false << false;
    QTest::addRow("angle, then length") << false << true;
    QTest::addRow("length, then angle") << true << false;
    QTest::addRow("length, then length") << true << true;
}

void TstWindow::newExercise()
{
    QFETCH(bool, firstIsLength);
    QFETCH(bool, secondIsLength);
    Program program;
    Tfm &fm = program.fm;
    QVERIFY(program.showActive());

    // The fresh exercise on screen; the other panel's row of buttons is as it was.
    const auto checkFresh = [&](const ScriptedExercise &exercise) {
        const bool length = exercise.lengthMode;
        QCOMPARE(program.state.LengthMode, length);
        QCOMPARE(fm.text(C::Consigne), exercise.consigne);
        QCOMPARE(fm.text(C::donnees), exercise.donnees);
        QCOMPARE(fm.text(C::question), exercise.question);
        // New texts have other lengths, so each label must have been fitted again; a label left at
        // its old size would cut its text.
        for (Control label : {C::Consigne, C::donnees, C::question})
            QCOMPARE(program.get(label)->size(), program.get(label)->sizeHint());
        // Both panels are checked, also the hidden one, so no answer can turn up again when that
        // panel is next used.
        for (Control field : EditFields)
            QCOMPARE(fm.text(field), QString());
        for (Control list : Lists) {
            QCOMPARE(program.get<QComboBox>(list)->currentIndex(), -1);
            QCOMPARE(program.get<QComboBox>(list)->currentText(), QString());
            QCOMPARE(program.get<QComboBox>(list)->count(), list == C::ComboBox7 ? 2 : 3);
        }
        QCOMPARE(program.get(C::AlgoA)->isVisible(), !length);
        QCOMPARE(program.get(C::AlgoL)->isVisible(), length);
        QCOMPARE(program.get(C::Label21)->isVisible(), !length);
        QCOMPARE(program.get(C::Label20)->isVisible(), length);
        // The mark stands over the angle's name: in the question when the angle is asked for, in
        // the data when it is given. Only one of the two may show.
        QCOMPARE(program.get(C::accent2)->isVisible(), !length);
        QCOMPARE(program.get(C::accent1)->isVisible(), length);
        QCOMPARE(QApplication::focusWidget(), program.get(length ? C::Edit13 : C::Edit1));
        const auto &row = length ? LengthRow : AngleRow;
        // Button7 belongs to the line that starts hidden, so it is the exception in the angle row.
        // The length row does not contain it and must be shown whole.
        for (Control button : row)
            QCOMPARE(program.get(button)->isVisible(), button != C::Button7);
        for (std::size_t k = 1; k <= 4; ++k)
            QVERIFY(program.state.LinePending[k]);
        // Catches an exercise that draws fewer numbers than scripted, whose leftovers would
        // otherwise spoil the next one.
        QVERIFY(program.random.exhausted());
        QVERIFY(program.messages.isEmpty());
        for (Control hidden : {C::Image4, C::Edit8, C::Label4, C::ComboBox3, C::Label7, C::Edit9,
                               C::Label5, C::Edit10, C::Button7})
            QVERIFY(!fm.isShown(hidden));
    };

    const ScriptedExercise &first = firstIsLength ? LengthExercise : AngleExercise;
    const ScriptedExercise &second = secondIsLength ? LengthExercise : AngleExercise;
    program.newExercise(first);
    checkFresh(first);
    // The checks sit in a lambda, and one that fails returns only from there.
    if (QTest::currentTestFailed())
        return;

    // Half way and past an accepted answer: lines validated, fields and lists filled.
    for (Control field : EditFields)
        program.get<QLineEdit>(field)->setText(u"AB"_s);
    for (Control list : Lists)
        program.get<QComboBox>(list)->setCurrentIndex(0);
    // A text that is no item as it stands, so resetting the current index alone might not remove
    // it.
    program.get<QComboBox>(C::ComboBox4)->setEditText(u"Cos"_s);
    for (const auto &row : {AngleRow, LengthRow}) {
        for (Control button : row)
            fm.setShown(button, false);
    }
    for (std::size_t k = 1; k <= 4; ++k)
        program.state.LinePending[k] = false;
    program.get(C::Button1)->setFocus();

    program.newExercise(second);
    checkFresh(second);
    // A new exercise restores only its own row. The buttons of the other panel were hidden above
    // and stay so until an exercise of that kind comes.
    const auto &otherRow = secondIsLength ? AngleRow : LengthRow;
    for (Control button : otherRow)
        QVERIFY(!fm.isShown(button));
}

void TstWindow::formulaReminder_data()
{
    QTest::addColumn<bool>("duringExercise");
    QTest::addRow("before any exercise") << false;
    QTest::addRow("during an exercise") << true;
}

void TstWindow::formulaReminder()
{
    QFETCH(bool, duringExercise);
    Program program;
    QVERIFY(program.showActive());
    if (duringExercise) {
        program.newExercise(LengthExercise);
        QTest::keyClicks(program.get(C::Edit13), u"ABC est"_s);
        // Puts the window and the state in the middle of an exercise, with the first line
        // accepted, so that a reminder which resets anything would be noticed.
        program.fm.setShown(C::Button9, false);
        program.state.LinePending[1] = false;
    }
    const QStringList before = program.screen();
    const velorim::ExerciseState state = program.state;

    // click() runs the handler without moving the focus, which a mouse click would do. The focus
    // is part of what screen() records, so the comparison would otherwise fail for a reason of its
    // own.
    program.get<QPushButton>(C::Button2)->click();
    QCOMPARE(program.messages, QStringList{velorim::FormulaReminder});
    QCOMPARE(program.screen(), before);
    QVERIFY(program.state == state);

    // The mnemonic as it always stood, then what its letters stand for, a ratio a line.
    const QStringList lines = program.messages.first().split(u'\n');
    QCOMPARE(lines.first(), u"S O H C A H T O A"_s);
    for (const QString &ratio :
         {u"Sinus = Opposé / Hypoténuse"_s, u"Cosinus = Adjacent / Hypoténuse"_s,
          u"Tangente = Opposé / Adjacent"_s})
        QVERIFY2(lines.indexOf(ratio) > 0, qPrintable(ratio));
}

void TstWindow::quit()
{
    Program program;
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    QTest::keyClicks(program.get(C::Edit1), u"BDA"_s);
    // Closing happens in the middle of an answer, and yet no message may appear.
    QTest::mouseClick(program.get<QPushButton>(C::Button3), Qt::LeftButton);
    QVERIFY(!program.fm.isVisible());
    QVERIFY(program.messages.isEmpty());
}

// "Exercice d'une fiche…" shows the sheet's exercise with the paper's texts and notes its
// place; cancelled, it changes nothing; "Nouvelle consigne" forgets the place.
void TstWindow::sheetExercise()
{
    Program program;
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    auto *command = program.fm.findChild<QPushButton *>(u"sheetExercise"_s);
    QVERIFY(command);
    QCOMPARE(command->text(), velorim::SheetCommand);

    const QStringList before = program.screen();
    // An empty optional is what the dialog gives when it is cancelled. The asker takes the
    // dialog's place, so nothing has to be closed by hand.
    program.fm.setSheetAsker([] { return std::optional<velorim::SheetLookup>(); });
    command->click();
    QCOMPARE(program.screen(), before);
    QCOMPARE(program.fm.sheetPlace(), std::nullopt);

    const velorim::SheetId sheet{2026, 12, *velorim::ParseKindChoice(u"cote")};
    program.fm.setSheetAsker(
        [&] { return velorim::FindSheetExercise(velorim::SheetNumberText(sheet), u"4"); });
    QTest::mouseClick(command, Qt::LeftButton);
    // The same sheet identity must always draw the same exercises, or paper and screen would
    // differ. The pupil counts from 1 and the vector from 0, so exercise 4 is entry 3.
    const velorim::SheetExercise paper = velorim::DrawSheet(sheet)[3];
    QCOMPARE(program.fm.text(C::Consigne), paper.Consigne.text);
    QCOMPARE(program.fm.text(C::donnees), paper.donnees.text);
    QCOMPARE(program.fm.text(C::question), paper.question.text);
    QVERIFY(program.fm.isShown(C::AlgoL));
    QVERIFY(!program.fm.isShown(C::AlgoA));
    QCOMPARE(QApplication::focusWidget(), program.get(C::Edit13));
    QCOMPARE(program.fm.sheetPlace(),
             std::optional(velorim::SheetPlace{velorim::SheetNumberValue(sheet), 4}));
    QVERIFY(program.messages.isEmpty());

    program.newExercise(AngleExercise);
    // Random exercises have no place on a sheet. Were the old place kept, work on this one would
    // be noted under the sheet's exercise.
    QCOMPARE(program.fm.sheetPlace(), std::nullopt);
}

void TstWindow::sheetExerciseDialog_data()
{
    const QString printed = velorim::SheetNumberText({2026, 12, velorim::KindChoice()});
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("mend"); // the field the dialog goes back to
    QTest::addRow("not-a-sheet") << u"2026"_s << u"3"_s << u"sheetNumber"_s;
    // The sheet is made with 12 exercises, so 13 is the first number past its end. The sheet
    // number itself is right, which is why the focus goes to the other field.
    QTest::addRow("beyond-count") << printed << u"13"_s << u"exerciseNumber"_s;
}

// The dialog says why in its own window and stays open on the field to mend; the same dialog
// then takes the right numbers.
void TstWindow::sheetExerciseDialog()
{
    QFETCH(QString, sheet);
    QFETCH(QString, exercise);
    QFETCH(QString, mend);
    velorim::SheetExerciseDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *sheetField = dialog.findChild<QLineEdit *>(u"sheetNumber"_s);
    auto *exerciseField = dialog.findChild<QLineEdit *>(u"exerciseNumber"_s);
    auto *problem = dialog.findChild<QLabel *>(u"problem"_s);
    QVERIFY(sheetField && exerciseField && problem);
    QVERIFY(problem->isHidden());
    QTest::keyClicks(sheetField, sheet);
    QTest::keyClicks(exerciseField, exercise);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"show"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Compared with what the search itself answers, so the wording can change in one place without
    // touching this test.
    QCOMPARE(problem->text(), velorim::FindSheetExercise(sheet, exercise).message);
    QVERIFY(!problem->isHidden());
    QCOMPARE(dialog.focusWidget()->objectName(), mend);
    // The reason is also attached to the field, so that a screen reader says it when the focus
    // arrives there.
    QCOMPARE(dialog.focusWidget()->accessibleDescription(), problem->text());

    const QString printed = velorim::SheetNumberText({2026, 12, velorim::KindChoice()});
    sheetField->setText(printed);
    exerciseField->setText(u"12"_s);
    // Return in the field has to do what the button does, and the dialog must recover from its
    // earlier refusal without being opened again.
    QTest::keyClick(exerciseField, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.found().index, 12);
    QCOMPARE(dialog.found().sheet, *velorim::ReadSheetNumber(printed));
}

// While a sheet's exercise is worked, the line over the command buttons names it, and
// "Exercice suivant" shows the next one as the dialog finds it, up to the sheet's last;
// "Nouvelle consigne" hides the line.
void TstWindow::sheetExerciseNext()
{
    Program program;
    QVERIFY(program.showActive());
    const velorim::SheetId sheet{7, 3, *velorim::ParseKindChoice(u"cos")};
    const QString printed = velorim::SheetNumberText(sheet);
    const std::vector<velorim::SheetExercise> paper = velorim::DrawSheet(sheet);
    program.fm.setSheetAsker([&] { return velorim::FindSheetExercise(printed, u"1"); });
    // The line does not exist before the first sheet exercise, which is why the pointers below are
    // fetched only after the click.
    QCOMPARE(program.fm.findChild<QWidget *>(u"sheetLine"_s), nullptr);
    program.fm.findChild<QPushButton *>(u"sheetExercise"_s)->click();

    auto *line = program.fm.findChild<QLabel *>(u"sheetExerciseLine"_s);
    auto *next = program.fm.findChild<QPushButton *>(u"nextSheetExercise"_s);
    QVERIFY(line && next);
    QCOMPARE(next->text(), velorim::NextSheetExerciseCommand);
    for (int index = 1; index <= sheet.exercises; ++index) {
        const velorim::SheetExercise &expected = paper[std::size_t(index - 1)];
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), u"Fiche %1 — exercice %2"_s.arg(printed).arg(index));
        QCOMPARE(program.fm.text(C::Consigne), expected.Consigne.text);
        QCOMPARE(program.fm.text(C::donnees), expected.donnees.text);
        QCOMPARE(program.fm.text(C::question), expected.question.text);
        // As the dialog shows it, asked for that exercise.
        Program asked;
        // A second window, asked directly for this exercise, serves as the model. It is never
        // shown, so the comparison uses the texts and the shown flags and not what is visible.
        asked.fm.setSheetAsker(
            [&] { return velorim::FindSheetExercise(printed, QString::number(index)); });
        asked.fm.findChild<QPushButton *>(u"sheetExercise"_s)->click();
        for (std::size_t i = 0; i < velorim::ControlNames.size(); ++i) {
            const auto c = static_cast<Control>(i);
            QCOMPARE(program.fm.text(c), asked.fm.text(c));
            QCOMPARE(program.fm.isShown(c), asked.fm.isShown(c));
        }
        QCOMPARE(program.fm.sheetPlace(),
                 std::optional(velorim::SheetPlace{velorim::SheetNumberValue(sheet), index}));
        // With three exercises the button shows at 1 and 2 and is gone at 3. The click below then
        // moves the window on for the next round of the loop.
        QCOMPARE(next->isVisible(), index < sheet.exercises);
        if (next->isVisible())
            QTest::mouseClick(next, Qt::LeftButton);
    }
    QVERIFY(program.messages.isEmpty());
    // Over the command buttons, clear of them.
    const QWidget *shown = program.fm.findChild<QWidget *>(u"sheetLine"_s);
    for (Control button : {C::Button1, C::Button2, C::Button3})
        QVERIFY(!shown->geometry().intersects(program.get(button)->geometry()));

    program.newExercise(AngleExercise);
    QVERIFY(!line->isVisible());
    QCOMPARE(program.fm.sheetPlace(), std::nullopt);
    // The place is forgotten, but the number is still offered, so the pupil can return to the
    // sheet without typing it again.
    QCOMPARE(program.fm.offeredSheetNumber(), printed);
}

// "Exercice d'une fiche…" offers the sheet last shown, in the run and for the account, and the
// dialog opens with it, on the exercise's number.
void TstWindow::sheetNumberOffered()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSettings settings(folder.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    const QString printed = velorim::SheetNumberText({2026, 12, velorim::KindChoice()});
    {
        Program program;
        program.fm.keepPupilWork(folder.filePath(u"record"_s), &settings);
        QCOMPARE(program.fm.offeredSheetNumber(), QString());
        program.fm.setSheetAsker([&] { return velorim::FindSheetExercise(printed, u"2"); });
        program.fm.findChild<QPushButton *>(u"sheetExercise"_s)->click();
        QCOMPARE(program.fm.offeredSheetNumber(), printed);
    }
    Program again;
    // A new window knows nothing until it is given the settings, so the number found afterwards
    // must have come from them and not from something shared in memory.
    QCOMPARE(again.fm.offeredSheetNumber(), QString());
    again.fm.keepPupilWork(folder.filePath(u"record"_s), &settings);
    QCOMPARE(again.fm.offeredSheetNumber(), printed);

    velorim::SheetExerciseDialog dialog(nullptr, 100, printed);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QLineEdit *>(u"sheetNumber"_s)->text(), printed);
    // The sheet number is already filled in, so typing can start at once with the exercise. The
    // plain dialog is tested with both fields empty.
    QCOMPARE(dialog.focusWidget()->objectName(), u"exerciseNumber"_s);
    QTest::keyClicks(dialog.focusWidget(), u"5"_s);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.found().index, 5);
}

// "Exporter mon bilan…" writes the report of the pupil's work where the pupil chose, with the
// name, class and identifier given, which it offers the next time and keeps for the account;
// cancelled, it writes nothing; a file that cannot be written is told in one sentence.
void TstWindow::reportExport()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSettings settings(folder.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    Program program;
    program.fm.keepIdentityIn(&settings);
    QVERIFY(program.showActive());
    auto *command = program.fm.findChild<QPushButton *>(u"reportExport"_s);
    QVERIFY(command && command->isVisible());
    QCOMPARE(command->text(), velorim::ReportCommand);

    velorim::PupilWork work;
    work.skills[0] = {0.9720, 3, 3, velorim::SkillState::Mastered};
    velorim::PupilEvent event;
    // A minute in the past, so the event lies before the moment at which the report is written.
    event.time = QDateTime::currentDateTimeUtc().addSecs(-60);
    event.exerciseId = u"1"_s;
    event.exercise = {2, u"RST"_s, u'S', u'T', {38, 94}, std::nullopt};
    event.line = 1;
    event.firstTry = true;
    work.events = {event};
    program.fm.setWorkReader([&] { return work; });

    QList<velorim::PupilIdentity> offered;
    // Empty at first, which stands for a cancelled dialog. The asker captures it by reference, so
    // assigning to it later changes what the next click receives.
    std::optional<velorim::ReportExport> answer;
    program.fm.setReportAsker([&](const velorim::PupilIdentity &known) {
        offered << known;
        return answer;
    });
    const QString path = folder.filePath(u"bilan-velorim-Zoe-Martin.txt"_s);
    command->click();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(program.messages.isEmpty());

    const velorim::PupilIdentity zoe{u"Zoé Martin"_s, u"3e B"_s, u"zoe.martin"_s};
    answer = velorim::ReportExport{zoe, path};
    QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(program.messages,
             QStringList(u"Votre bilan est enregistré dans le fichier :\n%1\nRendez-le à votre "
                         "professeur."_s.arg(QDir::toNativeSeparators(path))));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read back with the program's own reader, so writing and reading are tested
    // together, including the accent in the name.
    const velorim::ReportReading reading = velorim::ReadReport(file.readAll());
    QCOMPARE(reading.fault, velorim::ReportFault::None);
    QCOMPARE(reading.report.name, zoe.name);
    QCOMPARE(reading.report.group, zoe.group);
    QCOMPARE(reading.report.identifier, zoe.identifier);
    QCOMPARE(reading.report.skills[0].known, 0.9720);
    QCOMPARE(reading.report.exercises.size(), std::size_t(1));
    QCOMPARE(reading.report.exercises[0].exercise, event.exercise);

    // The identity given is offered again, and kept for the account.
    answer = velorim::ReportExport{zoe, folder.filePath(u"manque/bilan.txt"_s)};
    command->click();
    // Three clicks and three offers. The cancelled one leaves nothing behind, so the second is
    // still empty; only the third gets the identity that the second click was given.
    QCOMPARE(offered, (QList<velorim::PupilIdentity>{{}, {}, zoe}));
    QCOMPARE(program.messages.size(), 2);
    QCOMPARE(program.messages[1],
             u"Votre bilan n'a pas été enregistré : le dossier « %1 » n'existe pas. Choisissez "
             "un autre dossier."_s.arg(QDir::toNativeSeparators(folder.filePath(u"manque"_s))));
    // Written out first, because the second QSettings object below stands for another run that
    // finds only what is in the file.
    settings.sync();
    QSettings again(settings.fileName(), QSettings::IniFormat);
    QCOMPARE(velorim::ReportExportDialog::keptIdentity(again), zoe);
}

void TstWindow::reportExportDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    // Spaces at the ends go and a run of them inside becomes a single hyphen, while accents and
    // existing hyphens stay.
    QTest::addRow("accents-kept") << u"  Zoé   Martin-Lefèvre "_s
                                  << u"bilan-velorim-Zoé-Martin-Lefèvre.txt"_s;
    // Slashes, dots and the apostrophe do not reach the file's name, so what is typed as a name
    // cannot lead out of the chosen folder.
    QTest::addRow("slashes-and-dots") << u"../Léo/D'Arc."_s << u"bilan-velorim-Léo-D-Arc.txt"_s;
    // With no letter to use, the hyphen before the name goes too.
    QTest::addRow("no-letter") << u"***"_s << u"bilan-velorim.txt"_s;
}

// The dialog offers the identity given last, closes only with a name, and gives what was
// written, trimmed; the file's name comes from the name.
void TstWindow::reportExportDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    const velorim::PupilIdentity known{u"Ancien Nom"_s, u"3e A"_s, QString()};
    velorim::ReportExportDialog dialog(known);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *nameField = dialog.findChild<QLineEdit *>(u"pupilName"_s);
    auto *groupField = dialog.findChild<QLineEdit *>(u"pupilGroup"_s);
    auto *problem = dialog.findChild<QLabel *>(u"problem"_s);
    QVERIFY(nameField && groupField && problem);
    QCOMPARE(dialog.identity(), known);
    QVERIFY(problem->isHidden());

    nameField->clear();
    // An empty name must keep the dialog open and put the focus where the name is missing, as
    // sheetExerciseDialog() expects of the other dialog.
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"save"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!problem->isHidden());
    QCOMPARE(dialog.focusWidget(), nameField);
    QCOMPARE(nameField->accessibleDescription(), problem->text());

    nameField->insert(name);
    QTest::keyClick(nameField, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // simplified() removes the outer spaces and turns inner runs into one space, so the name is
    // tidied once and the file's name is built from the tidied form.
    QCOMPARE(dialog.identity().name, name.simplified());
    QCOMPARE(dialog.identity().group, known.group);
    QCOMPARE(velorim::ReportExportDialog::fileNameFor(dialog.identity()), fileName);
}

void TstWindow::reportFileDialog_data()
{
    QTest::addColumn<int>("percent");
    QTest::addRow("100 %%") << 100;
    QTest::addRow("200 %%") << 200;
}

// Where to save the report is asked in Qt's own dialog, at the window's size, in the folder
// offered and under the report's name; a file there is not replaced without a question.
void TstWindow::reportFileDialog()
{
    QFETCH(int, percent);
    Program program;
    program.zoomTo(percent);
    QTemporaryDir folder;
    const velorim::PupilIdentity pupil{u"Léa Martin"_s, u"3e B"_s, QString()};
    const std::unique_ptr<QFileDialog> dialog =
        velorim::ReportExportDialog::saveDialog(pupil, folder.path(), &program.fm, percent);
    // The system's own dialog would have neither the widgets looked up below nor the window's text
    // size, so the checks that follow depend on this option.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *fileName = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    QVERIFY(fileName);
    QCOMPARE(fileName->text(), u"bilan-velorim-Léa-Martin.txt"_s);
    // Its texts at the size of the window's own, its icons grown with them.
    const qreal points = program.fm.font().pointSizeF() * percent / 100;
    QCOMPARE(dialog->font().pointSizeF(), points);
    QCOMPARE(fileName->font().pointSizeF(), points);
    // Taken from the style and not written as a number, since the normal size of a small icon
    // differs between styles.
    const int icon = program.fm.style()->pixelMetric(QStyle::PM_SmallIconSize);
    auto *files = dialog->findChild<QAbstractItemView *>(u"listView"_s);
    QVERIFY(files);
    QCOMPARE(files->iconSize(), QSize(icon, icon) * percent / 100);
    // As large as at 100 %, times the size, as far as the screen has room.
    const std::unique_ptr<QFileDialog> normal =
        velorim::ReportExportDialog::saveDialog(pupil, folder.path(), &program.fm);
    const QSize room = program.fm.screen()->availableGeometry().size();
    // Twice the normal size may be more than the screen has, and the dialog is then cut to the
    // room available. The same limit is applied here, so the test also holds on a small screen.
    QCOMPARE(dialog->size(), velorim::ScaledSize(normal->size(), percent).boundedTo(room));
    dialog->reject();
}

void TstWindow::messageBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("programName");
    QTest::addColumn<int>("percent");
    // Null and empty differ here too: null clicks the button for the formula, anything else is
    // passed to message() directly.
    QTest::addColumn<QString>("text"); // shown by the window; the formula's reminder when null
    QTest::addRow("enter") << int(Qt::Key_Return) << QString() << 100 << QString();
    QTest::addRow("escape") << int(Qt::Key_Escape) << QString() << 100 << QString();
    QTest::addRow("space") << int(Qt::Key_Space) << QString() << 100 << QString();
    // The title must stay the same when the executable has been given another name, because a
    // title left empty would fall back on the application name.
    QTest::addRow("program renamed") << int(Qt::Key_Return) << u"trigo"_s << 100 << QString();
    QTest::addRow("window at 200 %%") << int(Qt::Key_Return) << QString() << 200 << QString();
    QTest::addRow("window at 300 %%") << int(Qt::Key_Space) << QString() << 300 << u"Bravo !"_s;
    QTest::addRow("path with markup")
        << int(Qt::Key_Return) << QString() << 100
        << u"Votre bilan est enregistré dans /home/élève/<b>bilans</b>/bilan.txt"_s;
}

void TstWindow::messageBox()
{
    QFETCH(int, key);
    QFETCH(QString, programName);
    QFETCH(int, percent);
    QFETCH(QString, text);
    // Qt names the application after the program file, without folder or extension; the box's
    // title is the program's name whatever the file is called.
    const QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    QCOMPARE(QCoreApplication::applicationName(), fileName);
    if (!programName.isEmpty())
        QCoreApplication::setApplicationName(programName);
    // Runs when the function is left, also by a check that fails, so a changed name does not
    // spread to the tests that come later.
    const auto restoreName = qScopeGuard([&] { QCoreApplication::setApplicationName(fileName); });

    velorim::ExerciseState state;
    ScriptedRandom random;
    // Built without Program, whose callback would catch the message. Here the real box has to
    // open.
    Tfm fm(state, random);
    // A window away from the middle of the screen, so that the box shows whom it is centred on.
    const QRect screen = fm.screen()->availableGeometry();
    fm.setWindowState(Qt::WindowNoState);
    // On a screen of 1920 x 1080 the window's centre is at 750, 445 and the screen's at 960, 540.
    // A box centred on the screen by mistake is then far outside the few pixels allowed at the
    // end.
    fm.setGeometry(QRect(screen.topLeft() + QPoint(30, 40), screen.size() * 3 / 4));
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));
    fm.zoomControl().choose({false, percent});
    const QPoint windowCentre = fm.frameGeometry().center();
    QVERIFY((windowCentre - screen.center()).manhattanLength() > 40);

    // What the box showed, read while it is open; the box is closed whatever happens.
    struct Seen
    {
        bool found = false, modal = false, closedByKey = false, plain = false;
        QString title, text;
        QPoint centre;
        QWidget *parent = nullptr;
        QStringList buttons;
        bool okIsDefault = false;
        qreal textPoints = 0, buttonPoints = 0;
    } seen;
    // Set before the box opens, as opening it does not return until it is closed. The timer fires
    // inside the box's own event loop, where it can be read and closed. What is found is stored
    // and judged afterwards, since a failed check inside the callback would leave the box open.
    QTimer::singleShot(0, this, [&seen, key] {
        auto *box = qobject_cast<velorim::MessageDialog *>(QApplication::activeModalWidget());
        // Without a box nothing is recorded, and the check of seen.found reports it.
        if (!box)
            return;
        seen.found = true;
        seen.modal = box->isModal();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.centre = box->frameGeometry().center();
        seen.parent = box->parentWidget();
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            seen.buttons << button->text();
            seen.okIsDefault = button->isDefault();
            seen.buttonPoints = button->font().pointSizeF();
        }
        auto *label = box->findChild<QLabel *>();
        seen.textPoints = label->font().pointSizeF();
        seen.plain = label->textFormat() == Qt::PlainText;
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
        // Noted before the call that closes the box in any case, so a key without effect is
        // reported as a failure and does not leave the test waiting.
        seen.closedByKey = !box->isVisible();
        box->reject();
    });
    if (text.isNull())
        QTest::mouseClick(fm.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
    else
        fm.message(text);
    QVERIFY(seen.found);
    QVERIFY(seen.modal);
    QCOMPARE(seen.parent, &fm);
    QVERIFY(seen.closedByKey);
    QCOMPARE(seen.text, text.isNull() ? velorim::FormulaReminder : text);
    // Markup in a text, such as a folder named "<b>bilans</b>", is shown as typed.
    QVERIFY(seen.plain);
    QCOMPARE(seen.title, u"Velorim"_s);
    QCOMPARE(seen.buttons, QStringList{u"OK"_s});
    QVERIFY(seen.okIsDefault);
    // The system's message font, at the size of the window.
    QCOMPARE(seen.textPoints, QApplication::font().pointSizeF() * percent / 100);
    QCOMPARE(seen.buttonPoints, seen.textPoints);
    // Centred over the window, give or take the window frame that the platform adds.
    QVERIFY2(qAbs(seen.centre.x() - windowCentre.x()) <= 4 &&
                 qAbs(seen.centre.y() - windowCentre.y()) <= 4,
             qPrintable(u"%1,%2 for a window centred at %3,%4"_s.arg(seen.centre.x())
                            .arg(seen.centre.y())
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())));
    // No box may be left behind, as it would block the input of the tests that follow.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TstWindow::messageBoxWrapsLongText()
{
    QString text;
    for (int i = 0; i < 60; ++i)
        text += u"Ne cliquez ici qu'après avoir correctement complété la ligne. "_s;
    // The line break has to survive in box.text(), which must return the text as given and not as
    // it was wrapped.
    text += u"\nFin"_s;
    velorim::MessageDialog box(text);
    auto *label = box.findChild<QLabel *>();
    QVERIFY(label);
    const QRect screen = box.screen()->availableGeometry();
    // A long text must use between a third and a half of the screen's width: narrower would make
    // it needlessly high, wider would make its lines hard to follow.
    QVERIFY(label->width() <= screen.width() / 2);
    QVERIFY(label->width() > screen.width() / 3);
    QVERIFY(label->wordWrap());
    QVERIFY(label->height() > 3 * label->fontMetrics().height());
    QCOMPARE(box.text(), text);
    // Without a window, over the middle of the screen; higher than the screen, its top (and its
    // title) on it.
    QCOMPARE(box.geometry().center().x(), screen.center().x());
    // Whether sixty sentences fit depends on the screen and the font, so both outcomes are
    // covered. When the box is too high it starts at the top, because centring it would push its
    // title off the screen.
    if (box.height() < screen.height())
        QCOMPARE(box.geometry().center().y(), screen.center().y());
    else
        QCOMPARE(box.y(), screen.top());

    velorim::MessageDialog shortBox(u"Non"_s);
    // Wrapping must not impose a fixed width: a single word gets a narrow box.
    QVERIFY(shortBox.findChild<QLabel *>()->width() < screen.width() / 8);
    QCOMPARE(shortBox.geometry().center(), screen.center());
}

void TstWindow::errorBox()
{
    Program program;
    QVERIFY(program.showActive());
    program.newExercise(AngleExercise);
    const QStringList before = program.screen();
    bool ran = false;
    // guard() runs the function given and turns what it throws into a message. The flag proves
    // that the function was entered, so the message cannot come from somewhere earlier.
    program.fm.guard([&] {
        ran = true;
        throw std::runtime_error("Erreur de conversion");
    });
    QVERIFY(ran);
    QCOMPARE(program.messages, QStringList{u"Erreur de conversion"_s});
    QCOMPARE(program.screen(), before);

    // Something thrown that is no standard exception is reported too.
    program.fm.guard([] { throw 42; });
    QCOMPARE(program.messages.last(), u"Erreur inattendue"_s);

    // The window keeps working.
    QTest::mouseClick(program.get<QPushButton>(C::Button2), Qt::LeftButton);
    QCOMPARE(program.messages.last(), velorim::FormulaReminder);
    program.newExercise(LengthExercise);
    QCOMPARE(program.fm.text(C::question), LengthExercise.question);
}

// Creates the QApplication and runs the slots. The class with Q_OBJECT is declared in this source
// and not in a header, so the generated moc code has to be included after it or the build lacks
// its meta-object.
QTEST_MAIN(TstWindow)
#include "tst_window.moc"
