#pragma once

#include <QString>

// The part the three return-file names share, built from the first tender record: the tender
// number's part before its first "/", "_", at most 15 characters after it, then the
// municipality; without a "/", "_" then the whole number and the municipality. Characters a
// file name cannot hold become "_", so the municipality's data never names another folder.
QString returnNameBase(const QString& tenderNumber, const QString& municipality);
