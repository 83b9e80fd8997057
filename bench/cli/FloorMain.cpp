// The floor of a command's cost: a process that loads the libraries the
// program links, with their static set-up, and exits.

int main()
{
    return 0;
}
