#pragma once

class QPrinter;
class TPicture;

// Prints the picture stretched over the printable area of one page. The job is ended also
// when drawing fails; a job that cannot start raises ETarvoError.
void PrintPicture(const TPicture& picture, QPrinter& printer);

// Prepares the printer for the page-setup dialog: millimetres, margins of 15 mm.
void PreparePageSetup(QPrinter& printer);

// The margins of the dialog only frame its sample page: the picture covers all the paper the
// printer can print on.
void UsePrintableArea(QPrinter& printer);
