#pragma once

#include <QString>

#include <array>
#include <utility>

// Every text that the line checks show in a message box, each standing once.
namespace velorim::messages {

// Any line accepted (lines 1 to 4).
inline const QString LineAccepted = QStringLiteral("Bien, vous pouvez passer à la ligne suivante");
// A line tried before the line above it is validated.
inline const QString FirstLinePending = QStringLiteral("La première ligne n'est pas correcte");
inline const QString EarlierLinesPending =
    QStringLiteral("Complétez correctement et validez les lignes précédentes");

// Line 1, the statement.
inline const QString StatementRefused = QStringLiteral("Formulation non conforme. Recommencez.");

// Line 2, the relation with names.
inline const QString WrongRelation =
    QStringLiteral("Relation trigonométrique mal choisie ou non spécifiée");
inline const QString WrongAngleName = QStringLiteral("Sommet de l'angle incorrect ou absent");
inline const QString WrongNumeratorName = QStringLiteral("Numérateur mal choisi ou absent");
inline const QString WrongDenominatorName = QStringLiteral("Dénominateur mal choisi ou absent");

// Line 3, the relation with values.
inline const QString WrongAngleEntry = QStringLiteral("Erreur à l'angle");
inline const QString WrongNumeratorEntry = QStringLiteral("Erreur au numérateur");
inline const QString WrongDenominatorEntry = QStringLiteral("Erreur au dénominateur");

// Line 4, the operation.
inline const QString EmptyOperand = QStringLiteral("Remplissez toutes les fenêtres");
inline const QString WrongOperand = QStringLiteral("Erreur dans une des deux premières fenêtres");
inline const QString MissingOperation = QStringLiteral("Opération non spécifiée");
inline const QString WrongOperation = QStringLiteral("Opération mal choisie");

// Line 5, the answer.
inline const QString MissingAngleName = QStringLiteral("Écrivez le nom de l'angle cherché");
inline const QString WrongSoughtAngleName = QStringLiteral("Nom de l'angle incorrect");
inline const QString MissingLengthName = QStringLiteral("Écrivez le nom de la longueur cherchée");
inline const QString WrongSoughtLengthName = QStringLiteral("Nom de la longueur incorrect");
inline const QString MissingAnswer = QStringLiteral("Écrivez votre réponse");
inline const QString MissingUnit = QStringLiteral("N'oubliez pas l'unité");
inline const QString NotADecimal =
    QStringLiteral("N'écrivez pas un point à la place d'une virgule.");
inline const QString WrongAnswer = QStringLiteral("Non");
inline const QString Congratulations = QStringLiteral("Bravo !");

// The messages as earlier versions spelt them, and as they read now.
inline const std::array<std::pair<QString, const QString &>, 7> EarlierSpellings = {{
    {QStringLiteral("Complétez correctement et validez les lignes pécédentes"),
     EarlierLinesPending},
    {QStringLiteral("sommet de l'angle incorrect ou absent"), WrongAngleName},
    {QStringLiteral("Erreur au numerateur"), WrongNumeratorEntry},
    {QStringLiteral("Erreur au denominateur"), WrongDenominatorEntry},
    {QStringLiteral("Ecrivez le nom de l'angle cherché"), MissingAngleName},
    {QStringLiteral("Ecrivez le nom de la longueur cherchée"), MissingLengthName},
    {QStringLiteral("Ecrivez votre réponse"), MissingAnswer},
}};

// \return the refusal's message \a recorded as it reads now: respelt when an earlier version
// wrote it otherwise, unchanged otherwise.
inline QString AsSpeltNow(const QString &recorded)
{
    for (const auto &[earlier, now] : EarlierSpellings) {
        if (recorded == earlier)
            return now;
    }
    return recorded;
}

} // namespace velorim::messages
