# The names of a hosts file or domain list, one per line, as shell blocklist tools extract them:
# drop the comment, take the name (the second field when there are two or more, else the first),
# lower-case it and strip every leading "www."; keep names with a letter, but not localhost.
# Run it with LC_ALL=C.
{
    sub(/\r$/, "")
    sub(/#.*/, "")
    if (NF == 0)
        next
    name = tolower(NF >= 2 ? $2 : $1)
    sub(/^(www\.)+/, "", name)
    if (name ~ /[a-z]/ && name != "localhost")
        print name
}
