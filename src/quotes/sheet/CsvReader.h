#pragma once

class QString;
class SheetRows;

// Reads a .csv file as spreadsheet programs save one into `rows`: fields separated by ";" (the
// Brazilian way), "," or a tab, whichever the first line uses most outside quotes; a field in
// double quotes may hold separators, line ends and doubled quotes. The encoding is found as for
// the exchange files (UTF-8, or Windows-1252). Every cell is a text; row numbers count records,
// as the spreadsheet program shows them.
void readCsv(const QString& path, SheetRows& rows);
