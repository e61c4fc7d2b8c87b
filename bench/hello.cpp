// The yardstick of a command that starts at once: a C++ program that prints
// one line through iostream and ends.

#include <iostream>

int main()
{
    std::cout << "hello\n";
    return 0;
}
