// Ursa: records and planning for a firm that installs and services security systems.

#include "shell/application.h"

int main(int argc, char *argv[])
{
    return ursa::runApplication(argc, argv);
}
