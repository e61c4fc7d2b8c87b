#!/usr/bin/env python3
"""The inhibition model's bifurcation diagram, swept on a Dask cluster.

Every value of G and every start divergence is one run of the model; the
runs are cut into blocks of G that the cluster's workers compute, and the
table comes back in order, the same as on one machine.

    python3 dask_bifurcation.py                       # a local cluster
    python3 dask_bifurcation.py --scheduler HOST:8786  # a cluster already running
"""

import argparse
import csv

import whorlan


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="address of a running Dask scheduler (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the local cluster")
    parser.add_argument("--increments", type=int, default=40, help="values of G")
    parser.add_argument("--count", type=int, default=120, help="primordia of each run")
    parser.add_argument("-o", "--output", default="bifurcation.csv", help="CSV file to write")
    args = parser.parse_args()

    from dask.distributed import Client, LocalCluster

    if args.scheduler:
        client = Client(args.scheduler)
    else:
        client = Client(LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True))
    with client:
        table = whorlan.bifurcation((0.05, 1.0), args.increments, args.count, client=client)

    with open(args.output, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["G", "start", "divergence", "sd", "m", "n", "settled"])
        for row in zip(table.G, table.start, table.divergence, table.sd, table.m, table.n, table.settled):
            writer.writerow([repr(float(row[0])), repr(float(row[1])), repr(float(row[2])), repr(float(row[3])),
                             int(row[4]) or "", int(row[5]) or "", int(row[6])])
    print(f"{len(table)} runs written to {args.output}")


if __name__ == "__main__":
    main()
