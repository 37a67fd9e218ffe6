#pragma once

#include <QStringView>

// Every text that the line checks show in a message box, each standing once.
namespace velorim::messages {

// Any line accepted (lines 1 to 4).
inline constexpr QStringView LineAccepted = u"Bien, vous pouvez passer à la ligne suivante";
// A line tried before the line above it is validated.
inline constexpr QStringView FirstLinePending = u"La première ligne n'est pas correcte";
inline constexpr QStringView EarlierLinesPending =
    u"Complétez correctement et validez les lignes pécédentes";

// Line 1, the statement.
inline constexpr QStringView StatementRefused = u"Formulation non conforme. Recommencez.";

// Line 2, the relation with names.
inline constexpr QStringView WrongRelation =
    u"Relation trigonométrique mal choisie ou non spécifiée";
inline constexpr QStringView WrongAngleName = u"sommet de l'angle incorrect ou absent";
inline constexpr QStringView WrongNumeratorName = u"Numérateur mal choisi ou absent";
inline constexpr QStringView WrongDenominatorName = u"Dénominateur mal choisi ou absent";

// Line 3, the relation with values.
inline constexpr QStringView WrongAngleEntry = u"Erreur à l'angle";
inline constexpr QStringView WrongNumeratorEntry = u"Erreur au numerateur";
inline constexpr QStringView WrongDenominatorEntry = u"Erreur au denominateur";

// Line 4, the operation.
inline constexpr QStringView EmptyOperand = u"Remplissez toutes les fenêtres";
inline constexpr QStringView WrongOperand = u"Erreur dans une des deux premières fenêtres";
inline constexpr QStringView MissingOperation = u"Opération non spécifiée";
inline constexpr QStringView WrongOperation = u"Opération mal choisie";

// Line 5, the answer.
inline constexpr QStringView MissingAngleName = u"Ecrivez le nom de l'angle cherché";
inline constexpr QStringView WrongSoughtAngleName = u"Nom de l'angle incorrect";
inline constexpr QStringView MissingLengthName = u"Ecrivez le nom de la longueur cherchée";
inline constexpr QStringView WrongSoughtLengthName = u"Nom de la longueur incorrect";
inline constexpr QStringView MissingAnswer = u"Ecrivez votre réponse";
inline constexpr QStringView MissingUnit = u"N'oubliez pas l'unité";
inline constexpr QStringView NotADecimal = u"N'écrivez pas un point à la place d'une virgule.";
inline constexpr QStringView WrongAnswer = u"Non";
inline constexpr QStringView Congratulations = u"Bravo !";

} // namespace velorim::messages
