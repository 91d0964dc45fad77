// Links one layer of the program whole against the layers it declares; it never runs.
int main()
{
    return 0;
}
