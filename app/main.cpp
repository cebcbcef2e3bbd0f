// hotel: Pellucia Hotel in the terminal.
#include "app/cli/FrontEnd.h"

int main(int argc, char** argv) { return App::FrontEnd::Main(argc, argv); }
