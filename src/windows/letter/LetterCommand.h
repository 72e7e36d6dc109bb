#pragma once

#include "documents/LetterContents.h"

#include <QDate>

class Desktop;
class QWidget;
class ReportPreview;

// Makes the proposal letter for the tender numbered `tenderNumber` and opens it in a preview of
// its own, to be printed or saved as PDF. What the letter still needs is said in the message box
// and no letter is made; items whose total is not quantity × unit price are named in the question
// box, and the letter is made only if the user goes on. Nothing when the user gives up.
ReportPreview* makeProposalLetter(const LetterTables& tables, const QString& tenderNumber, Desktop& desktop,
                                  QWidget* parent, QDate date = QDate::currentDate());
