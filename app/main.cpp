/*
 * Hands control to RunRendak, whose result becomes the exit code.
 */
#include "app/Startup.h"

int main(int argc, char **argv)
{
    return RunRendak(argc, argv);
}
