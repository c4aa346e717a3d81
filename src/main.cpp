/*
 * Returns runApplication's result as the process exit code.
 */
#include "shell/Application.h"

int main(int argc, char** argv) {
    return varoziz::runApplication(argc, argv);
}
