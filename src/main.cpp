#include "program/Startup.h"

int main(int argc, char *argv[])
{
    return sq::runProgram(argc, argv);
}
